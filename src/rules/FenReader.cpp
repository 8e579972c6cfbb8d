/*
 * Turns FEN text into a FenFields record: the fields are parsed first, then the finished record is
 * checked for contradictions between pieces, side to move, castling rights and en-passant square.
 * Reading stops at the first problem, so a text with several faults reports one. The order
 * matters, because the later checks index a 128-entry board by the parsed squares, and these are
 * sure to be on the board only once the placement has been accepted.
 */
#include "rules/FenReader.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"

namespace {

// Board indexes are rank * 16 + file, so e8 is 7 * 16 + 4 = 116.
constexpr int32_t kE1 = 4, kA1 = 0, kH1 = 7, kE8 = 116, kA8 = 112, kH8 = 119;

// Splits at runs of whitespace, so extra spaces between fields do no harm and no field is ever
// empty.
std::vector<std::string> SplitFields(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> fields;
    for (std::string field; stream >> field;) fields.push_back(field);
    return fields;
}

// The letters by board index, 0 for empty.
std::array<char, 128> LettersByIndex(const FenFields& fields) {
    std::array<char, 128> letters{};
    for (const auto& [index, letter] : fields.pieces) letters[index] = letter;
    return letters;
}

bool OnBoard(int32_t index) {
    // One mask rejects negative numbers, files past h and anything from 128 up, so stepping off
    // any edge is noticed without a separate file test.
    return (index & ~0x77) == 0;
}

bool IsNeighbour(int32_t a, int32_t b) {
    return std::abs(ChessMng::Row(a) - ChessMng::Row(b)) <= 1 &&
           std::abs(ChessMng::Column(a) - ChessMng::Column(b)) <= 1;
}

// Whether a piece of the given side attacks the square; letters by 0x88 index.
bool IsAttacked(const std::array<char, 128>& letters, int32_t square, bool byWhite) {
    const auto own = [byWhite](char lower) {
        return byWhite ? static_cast<char>(std::toupper(static_cast<unsigned char>(lower))) : lower;
    };
    // The board test comes first because the offsets below can leave the array; from a1 (0) the
    // offset -33 would read before its start.
    const auto holds = [&](int32_t index, char lower) {
        return OnBoard(index) && letters[index] == own(lower);
    };
    // A white pawn on s attacks s + 15 and s + 17.
    const int32_t pawnStep = byWhite ? -16 : 16;
    // Looks back from the target to where a pawn would have to stand: for e4 (52) white pawns
    // count on 35 (d3) and 37 (f3).
    if (holds(square + pawnStep - 1, 'p') || holds(square + pawnStep + 1, 'p')) return true;
    for (int32_t offset : {-33, -31, -18, -14, 14, 18, 31, 33}) {
        if (holds(square + offset, 'n')) return true;
    }
    for (int32_t offset : {-17, -16, -15, -1, 1, 15, 16, 17}) {
        if (holds(square + offset, 'k')) return true;
        // Of the eight directions, 15 and 17 with either sign are diagonal; 1 and 16 follow a rank
        // or a file.
        const bool diagonal = offset % 2 != 0 && offset != -1 && offset != 1;
        for (int32_t at = square + offset; OnBoard(at); at += offset) {
            if (letters[at] == 0) continue;
            if (letters[at] == own('q') || letters[at] == own(diagonal ? 'b' : 'r')) return true;
            // The first piece met that does not attack along this line blocks whatever stands
            // behind it.
            break;
        }
    }
    return false;
}

}  // namespace

// Same reading with the fault as English text; the string is left alone on success.
bool FenReader::Read(const std::string& fen, const std::map<std::string, int32_t>& squares,
                     FenFields& out, std::string& fault) {
    FenFault why;
    const bool read = Read(fen, squares, out, why);
    if (!read) fault = why.Text();
    return read;
}

bool FenReader::Read(const std::string& fen, const std::map<std::string, int32_t>& squares,
                     FenFields& out, FenFault& fault) {
    const std::vector<std::string> fields = SplitFields(fen);
    if (fields.size() < 6) {
        fault = {"Fields", {}};
        return false;
    }
    if (fields.size() > 6) platform::Log::warning("Load: ignoring fields after the sixth");
    // Clears what an earlier read left in the record, since the placement appends its pieces and a
    // '-' en-passant field relies on the default of -1.
    out = FenFields{};
    if (!ReadPlacement(fields[0], out, fault)) return false;

    if (fields[1] != "w" && fields[1] != "b") {
        fault = {"Side", {fields[1]}};
        return false;
    }
    out.turn = fields[1] == "w";

    const std::string& castling = fields[2];
    out.wKingsideCastle = castling.find('K') != std::string::npos;
    out.wQueensideCastle = castling.find('Q') != std::string::npos;
    out.bKingsideCastle = castling.find('k') != std::string::npos;
    out.bQueensideCastle = castling.find('q') != std::string::npos;
    // Unknown letters only bring a warning; the rights named beside them still count.
    if (castling.find_first_not_of("KQkq-") != std::string::npos) {
        platform::Log::warning("Load: ignoring unknown castling letters in '" + castling + "'");
    }

    if (fields[3] != "-") {
        const auto square = squares.find(fields[3]);
        if (square == squares.end()) {
            fault = {"EnPassantName", {fields[3]}};
            return false;
        }
        out.enPassant = square->second;
    }
    // The short circuit fixes which fault is named. The counters come before the placement rules,
    // and the rights and en-passant checks run only on a board with exactly one king a side.
    return ReadCounter(fields[4], "Halfmove", MaxHalfMoveClock, out.halfRound, fault) &&
           ReadCounter(fields[5], "Fullmove", MaxFullMoveNumber, out.round, fault) &&
           CheckPlacement(out, fault) && CheckKingsAndRights(out, fault) &&
           CheckEnPassant(out, fault);
}

bool FenReader::ReadPlacement(const std::string& field, FenFields& out, FenFault& fault) {
    // Scan counter with 16 steps a rank, starting at a8: s = 0 becomes index 112, and the first
    // square of the next rank, s = 16, becomes 96 (a7).
    int32_t s = 0;
    int rank = 0;
    int filled = 0;
    // Reads rank and filled at the moment of the call; rank counts from the top, so 0 is reported
    // as rank 8.
    auto rankFault = [&] {
        fault = {"RankSquares", {std::to_string(8 - rank), std::to_string(filled)}};
        return false;
    };
    for (char c : field) {
        if (c == '/') {
            if (filled != 8) return rankFault();
            if (++rank > 7) {
                fault = {"TooManyRanks", {}};
                return false;
            }
            filled = 0;
            // A full rank moved s by 8; these 8 more skip the off-board half of the 0x88 row.
            s += 8;
        } else if (ChessMng::CheckNum(c)) {
            filled += c - '0';
            // The test after the branches catches a digit that overfills the rank, such as 9; a 0
            // adds nothing and is accepted.
            s += c - '0';
        } else if (std::strchr(ChessMng::Symbols, c) != nullptr && c != '\0') {
            // A ninth piece in a rank gets an off-board index here, but the overfill test then
            // fails the read before any board is indexed with it.
            out.pieces.emplace_back(ChessMng::ReverseIndex(s), c);
            ++filled;
            ++s;
        } else {
            fault = {"Letter", {std::string(1, c)}};
            return false;
        }
        if (filled > 8) return rankFault();
    }
    if (filled != 8) return rankFault();
    if (rank != 7) {
        fault = {"FewRanks", {std::to_string(rank + 1)}};
        return false;
    }
    return true;
}

bool FenReader::ReadCounter(const std::string& field, const char* name, int32_t limit,
                            int32_t& value, FenFault& fault) {
    const char* first = field.data();
    const char* last = first + field.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars would accept a minus sign, so the first character must be a digit. Trailing
    // characters ("12x") and numbers too big for int32_t are refused here too, which leaves values
    // from 0 up.
    if (field.empty() || !std::isdigit(static_cast<unsigned char>(field[0])) ||
        error != std::errc{} || end != last) {
        fault = {std::string(name) + "Number", {field}};
        return false;
    }
    // The limit itself still passes: a halfmove clock of 150 is accepted, 151 is not.
    if (value > limit) {
        fault = {std::string(name) + "Beyond", {field, std::to_string(limit)}};
        return false;
    }
    return true;
}

bool FenReader::CheckPlacement(const FenFields& fields, FenFault& fault) {
    int32_t kings[2] = {0, 0};
    int32_t kingSquare[2] = {-1, -1};
    for (const auto& [index, letter] : fields.pieces) {
        const int side = letter == 'K' ? 0 : letter == 'k' ? 1 : -1;
        if (side >= 0) {
            ++kings[side];
            kingSquare[side] = index;
        }
        if ((letter == 'P' || letter == 'p') &&
            (ChessMng::Row(index) == 0 || ChessMng::Row(index) == 7)) {
            fault = {"BackRankPawn", {Helper::GetAlge(index)}};
            return false;
        }
    }
    // Has to precede the tests below, which use both king squares as indexes; a missing king would
    // leave -1.
    for (int side = 0; side < 2; ++side) {
        if (kings[side] != 1) {
            fault = {side == 0 ? "WhiteKings" : "BlackKings", {std::to_string(kings[side])}};
            return false;
        }
    }
    const std::array<char, 128> letters = LettersByIndex(fields);
    // Tested before the check rule because adjacent kings also attack each other and would
    // otherwise be reported as a check.
    if (IsNeighbour(kingSquare[0], kingSquare[1])) {
        fault = {"KingsTouch", {}};
        return false;
    }
    // The side to move could take the other king.
    if (IsAttacked(letters, kingSquare[fields.turn ? 1 : 0], fields.turn)) {
        fault = {"Check", {}};
        return false;
    }
    return true;
}

bool FenReader::CheckKingsAndRights(const FenFields& fields, FenFault& fault) {
    int32_t whiteKing = -1, blackKing = -1;
    for (const auto& [index, letter] : fields.pieces) {
        if (letter == 'K') whiteKing = index;
        if (letter == 'k') blackKing = index;
    }
    const std::array<char, 128> letters = LettersByIndex(fields);
    struct Right {
        bool held;
        char name;
        int32_t king, kingHome;
        char rook;
        int32_t rookHome;
    };
    const Right rights[] = {
        {fields.wKingsideCastle, 'K', whiteKing, kE1, 'R', kH1},
        {fields.wQueensideCastle, 'Q', whiteKing, kE1, 'R', kA1},
        {fields.bKingsideCastle, 'k', blackKing, kE8, 'r', kH8},
        {fields.bQueensideCastle, 'q', blackKing, kE8, 'r', kA8},
    };
    for (const Right& right : rights) {
        // A right needs both pieces at home: K asks for a white king on 4 (e1) and a white rook on
        // 7 (h1). Rights that are not held are not examined.
        if (right.held && (right.king != right.kingHome || letters[right.rookHome] != right.rook)) {
            fault = {"CastlingRight", {std::string(1, right.name)}};
            return false;
        }
    }
    return true;
}

bool FenReader::CheckEnPassant(const FenFields& fields, FenFault& fault) {
    if (fields.enPassant < 0) return true;
    // The square a pawn of the side not to move has just passed over: empty, on the third rank
    // from that side, with the pawn one rank further on.
    const std::array<char, 128> letters = LettersByIndex(fields);
    const int32_t row = fields.turn ? 5 : 2;
    // With White to move and e6 (84) given, the black pawn must stand on 68 (e5); with Black to
    // move and e3 (36), the white one on 52 (e4).
    const int32_t pawnSquare = fields.enPassant + (fields.turn ? -16 : 16);
    const char pawn = fields.turn ? 'p' : 'P';
    // The row test must come first: it keeps pawnSquare on the board, where a1 with White to move
    // would give -16.
    if (ChessMng::Row(fields.enPassant) != row || letters[fields.enPassant] != 0 ||
        letters[pawnSquare] != pawn) {
        fault = {"EnPassantPawn", {Helper::GetAlge(fields.enPassant)}};
        return false;
    }
    return true;
}
