/*
 * Builds a record from the shared game by delegating to the constructor that takes a position.
 */
#include "rules/HistoryMove.h"

#include "rules/ChessMng.h"

HistoryMove::HistoryMove(const Move& move) : HistoryMove(move, ChessMng::Instance()) {}
