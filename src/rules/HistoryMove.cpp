#include "rules/HistoryMove.h"

#include "rules/ChessMng.h"

HistoryMove::HistoryMove(const Move& move) : HistoryMove(move, ChessMng::Instance()) {}

HistoryMove::HistoryMove(const Move& move, const ChessMng& position)
    : move(move),
      kings{position.Kings[0], position.Kings[1]},
      turn(position.Turn),
      wKingsideCastle(position.wKingsideCastle),
      wQueensideCastle(position.wQueensideCastle),
      bKingsideCastle(position.bKingsideCastle),
      bQueensideCastle(position.bQueensideCastle),
      EnPassant(position.EnPassant),
      HalfRound(position.HalfRound),
      Round(position.Round) {}
