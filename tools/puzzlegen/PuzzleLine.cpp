/*
 * Looks up a move by its coordinate text among the legal moves, and weighs the material on the
 * board.
 */
#include "PuzzleLine.h"

#include "UciPipe.h"

namespace puzzles {

// Returning the generated move keeps details the text lacks, such as the captured piece.
std::optional<Move> FindLegal(ChessMng& chess, const std::string& uci) {
    for (const Move& move : chess.GetMove(true, -1)) {
        if (uci_tools::UciText(move) == uci) return move;
    }
    return std::nullopt;
}

int Material(const ChessMng& chess) {
    int balance = 0;
    for (int index = 0; index < 128; ++index) {
        // Only indexes with both 0x88 bits clear are squares: 7 is one, 8 to 15 are not.
        const Piece* piece = (index & 0x88) == 0 ? chess.Board[index] : nullptr;
        if (!piece) continue;
        int worth = 0;
        switch (piece->Type) {
            case 'p':
                worth = 1;
                break;
            case 'n':
            case 'b':
                worth = 3;
                break;
            case 'r':
                worth = 5;
                break;
            case 'q':
                worth = 9;
                break;
            default:
                break;
        }
        balance += piece->Color ? worth : -worth;
    }
    return balance;
}

}  // namespace puzzles
