/*
 * Writes a move as text, with white's piece letter in upper case and an x between the squares for
 * a capture.
 */
#include "rules/Move.h"

#include <cctype>

#include "rules/Helper.h"

const Move Move::Empty{};

std::string Move::ToString() const {
    const char letter =
        color ? static_cast<char>(std::toupper(static_cast<unsigned char>(Piece))) : Piece;
    return letter + Helper::GetAlge(from) + (CapturePiece != 0 ? "x" : "-") + Helper::GetAlge(to);
}
