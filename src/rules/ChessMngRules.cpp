// Move text and the end-of-game tests.
#include <array>
#include <cctype>

#include "rules/ChessMng.h"

// Long notation with the piece letter and both squares, pawns included: a pawn from e7 taking on
// d8 and becoming a queen gives "Pe7xd8=Q". Castling returns early because its text names no
// squares.
std::string ChessMng::MoveText(const Move& move) {
    if ((move.moveType & MoveType::KSideCastle) != 0) return "O-O";
    if ((move.moveType & MoveType::QSideCastle) != 0) return "O-O-O";
    const bool takes = (move.moveType & (MoveType::Capture | MoveType::EnPassant)) != 0;
    std::string text(1, static_cast<char>(std::toupper(static_cast<unsigned char>(move.Piece))));
    text += GetAlge(move.from) + (takes ? "x" : "-") + GetAlge(move.to);
    if ((move.moveType & MoveType::Promotion) != 0) {
        text += '=';
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(move.promotion)));
    }
    return text;
}

// The suffix describes the position as it stands, with Turn as the side that has to answer, so
// call this after the move has been made.
std::string ChessMng::MoveToSan(const Move& move) {
    std::string text = MoveText(move);
    if (CheckKingAttacked(Turn)) text += CheckMate() ? "#" : "+";
    return text;
}

// Compares with the text of each generated move, so the input needs the piece letter and both
// squares: "Ng1-f3" matches, "Nf3" does not.
std::optional<Move> ChessMng::MoveFromSan(const std::string& san) {
    const std::string wanted = CleanSan(san);
    // The check sign is cleaned away on both sides, so the text without it compares the same.
    for (const Move& move : GetMove(true, -1)) {
        if (CleanSan(MoveText(move)) == wanted) return move;
    }
    return std::nullopt;
}

// The x of a capture stays and must be present in both texts. "O-O" and "O-O-O" become "OO" and
// "OOO", which still differ.
std::string ChessMng::CleanSan(const std::string& move) {
    std::string clean;
    for (char c : move) {
        if (c != '-' && c != '=' && c != '+' && c != '#' && c != '?' && c != '!') clean += c;
    }
    return clean;
}

bool ChessMng::ThreefoldRepeat() const {
    return historyHash.get(CurrentHash) > 2;
}

bool ChessMng::InsufficientMaterial() const {
    int total = 0;
    std::array<int, 128> perLetter{};
    std::array<int, 2> bishopColours{};  // per side: bit 0 dark squares, bit 1 light squares
    // The last square, h8, is 119; the mask skips the eight unused indexes after each rank.
    for (int32_t index = 0; index < 120; ++index) {
        const Piece* piece = Board[index];
        if ((index & 0x88) != 0 || piece == nullptr) continue;
        ++total;
        ++perLetter[static_cast<unsigned char>(piece->Type)];
        if (piece->Type == Bishop) {
            // a1 has the sum 0 and sets bit 0, f1 has the sum 5 and sets bit 1. A side with
            // bishops on both colours reaches 3.
            bishopColours[piece->Color ? 0 : 1] |= 1 << ((Row(index) + Column(index)) & 1);
        }
    }
    if (total == 2) return true;
    if (total == 3 && (perLetter[Bishop] == 1 || perLetter[Knight] == 1)) return true;
    return perLetter[Bishop] > 0 && total - perLetter[King] == perLetter[Bishop] &&
           bishopColours[0] != 3 && bishopColours[1] != 3;
}

// The attack test comes first, so the search for a legal move runs only when the king is attacked.
bool ChessMng::CheckMate() {
    return CheckKingAttacked(Turn) && !HasLegalMove();
}

bool ChessMng::CheckStaleMate() {
    return !CheckKingAttacked(Turn) && !HasLegalMove();
}

bool ChessMng::GameOver() {
    // HalfRound counts single moves, so 100 is fifty by each side. It needs no move generation and
    // is tested first.
    return HalfRound >= 100 || CheckMate() || CheckStaleMate() || InsufficientMaterial() ||
           ThreefoldRepeat();
}
