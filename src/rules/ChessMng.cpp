/*
 * Sets up the chess engine's lookup tables and moves positions in and out of it as FEN text, along
 * with the repetition counts. The constructor fills the move and attack tables, then the hash
 * keys, which need the square names from the first step. GameStart goes through Load, which reads
 * the whole FEN before it clears anything and then places pieces through SetPiece. Board, the king
 * squares, the piece pool and shadow_ describe the same position and have to change together.
 * Squares are 0x88 indices, rank * 16 + file, so an index with a bit of 0x88 set is off the board.
 */
#include "rules/ChessMng.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/base/Log.h"
#include "rules/FenReader.h"

const char* const ChessMng::DefaultPos = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

namespace {

constexpr int kHistoryReserve = 2048;
// A game and a search reach a few hundred positions; a small table stays in the L1 cache and
// doubles when a long game needs more.
constexpr int kHashCountReserve = 256;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Accepts a number only if it fills the whole text: "12" passes, while "", "12x", " 12" and
// anything too large for 64 bits fail. After a failure `value` may still have been changed, as
// "12x" stores 12.
bool ParseWhole(const std::string& text, int64_t& value) {
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    return !text.empty() && error == std::errc{} && end == last;
}

}  // namespace

// Created at the first call and never deleted, so it stays usable while other static objects are
// destroyed at exit.
ChessMng& ChessMng::Instance() {
    static ChessMng* instance = new ChessMng();
    return *instance;
}

ChessMng::ChessMng()
    : Board{},
      Kings{0, 0},
      Turn(true),
      Round(1),
      HalfRound(0),
      wKingsideCastle(false),
      wQueensideCastle(false),
      bKingsideCastle(false),
      bQueensideCastle(false),
      EnPassant(-1),
      historyHash(kHashCountReserve) {
    History.reserve(kHistoryReserve);
    checkMemo_.resize(kHistoryReserve + 1);
    // Init looks up names such as "h1" in Squares, which BuildTables fills, so these two calls
    // can't be swapped.
    BuildTables();
    Init();
}

void ChessMng::Init() {
    for (int i = 0; i < TypeNo; ++i) {
        pieceZobristIndex[static_cast<unsigned char>(Symbols[i])] = i * 64;
        // The first half of the symbols stands for Black and the second for White, each symbol
        // owning 64 consecutive keys. codeKeys_ holds the same keys by shadow code and 0x88 index,
        // so a piece's key is found without converting its square.
        const int code = BoardShadow::CodeOf(i >= TypeNo / 2, Symbols[i % (TypeNo / 2)]);
        for (int square = 0; square < 64; ++square) {
            codeKeys_[code * 128 + Helper::Index64To128(square)] = zobristKeys[i * 64 + square];
        }
    }
    // A right stands only while its king and rook stand on their squares.
    squareRights_[Squares.at("h1")] = 1;
    // Bits 1 and 2 belong to White's h1 and a1 rooks, 4 and 8 to Black's h8 and a8 rooks. A king's
    // square carries both bits of its colour, hence 3 on e1 and 12 on e8.
    squareRights_[Squares.at("a1")] = 2;
    squareRights_[Squares.at("e1")] = 3;
    squareRights_[Squares.at("h8")] = 4;
    squareRights_[Squares.at("a8")] = 8;
    squareRights_[Squares.at("e8")] = 12;
    // Shifted by one because EnPassant is -1 when there is no such square; entry 0 serves that
    // case.
    for (int32_t index = -1; index < 128; ++index) enPassantKeys_[index + 1] = EnPassantKey(index);
    // One key for every combination of rights, made by XOR of the single ones: rights 5 (bits 0
    // and 2) gives key 769 ^ key 771.
    for (int rights = 0; rights < 16; ++rights) {
        castlingKeys_[rights] = 0;
        for (int bit = 0; bit < 4; ++bit) {
            if ((rights & (1 << bit)) != 0) castlingKeys_[rights] ^= zobristKeys[769 + bit];
        }
    }
}

void ChessMng::BuildTables() {
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file)
            Squares[Helper::GetGrid(file, rank)] = rank * 16 + file;
    }
    // In order: one step, two steps, then the two captures. Black's are the same with the sign
    // turned round.
    PawnMove[White] = {16, 32, 17, 15};
    PawnMove[Black] = {-16, -32, -17, -15};
    // The number after the offsets is how many of them the piece has.
    PieceMove[Knight] = {{-18, -33, -31, -14, 18, 33, 31, 14}, 8};
    PieceMove[Bishop] = {{-17, -15, 17, 15}, 4};
    PieceMove[Rook] = {{-16, 1, 16, -1}, 4};
    PieceMove[Queen] = {{-17, -16, -15, 1, 17, 16, 15, -1}, 8};
    PieceMove[King] = PieceMove[Queen];
    const char kinds[] = {Pawn, Knight, Bishop, Rook, Queen, King};
    for (int shift = 0; shift < 6; ++shift) SHIFTS[kinds[shift]] = shift;
    for (int index = 0; index < 128; ++index) {
        for (const char kind : {Knight, King}) {
            StepTargets& steps = stepTargets_[kind == Knight ? 0 : 1][index];
            for (int32_t offset : PieceMove[kind]) {
                // Masking with ~0x77 catches both ways of leaving the board. A knight on h1 (7)
                // going +18 reaches 25, or 0x19, where bit 3 is set; going -18 gives -11, whose
                // high bits are set.
                if (((index + offset) & ~0x77) == 0) steps.to[steps.count++] = index + offset;
            }
        }
    }

    // Both tables depend only on the difference of the two squares, so any pair gives its entry.
    for (int attacker = 0; attacker < 120; ++attacker) {
        for (int target = 0; target < 120; ++target) {
            if (((attacker | target) & 0x88) != 0 || attacker == target) continue;
            const int dr = Row(target) - Row(attacker);
            const int df = Column(target) - Column(attacker);
            // Adding 119 keeps the index from 0 (a1 attacking h8) to 238 (the reverse).
            const int d = attacker - target + 119;
            const bool neighbour = std::abs(dr) <= 1 && std::abs(df) <= 1;
            // A product of 2 arises only from one step by two, which is a knight's jump. LINES is
            // left alone here, as no straight line joins the squares.
            if (std::abs(dr * df) == 2) {
                ATTACKS[d] = 1 << SHIFTS[Knight];
            } else if (std::abs(dr) == std::abs(df)) {
                // The pawn bit is set for diagonal neighbours both up and down the board, so the
                // table alone doesn't tell whether a pawn of a given colour captures that way.
                ATTACKS[d] = (1 << SHIFTS[Bishop]) | (1 << SHIFTS[Queen]) |
                             (neighbour ? (1 << SHIFTS[Pawn]) | (1 << SHIFTS[King]) : 0);
                // The step that leads from attacker to target: from a1 (0) to c3 (34) it is 17,
                // taken twice.
                LINES[d] = Sign(dr) * 16 + Sign(df);
            } else if (dr == 0 || df == 0) {
                ATTACKS[d] = (1 << SHIFTS[Rook]) | (1 << SHIFTS[Queen]) |
                             (neighbour ? 1 << SHIFTS[King] : 0);
                LINES[d] = Sign(dr) * 16 + Sign(df);
            }
        }
    }
}

bool ChessMng::GameStart(const std::string& fen, std::string* fault) {
    if (!Load(fen, fault)) return false;
    // Load neither computes the hash nor counts the position. Both wait until the pieces, turn,
    // rights and en passant square are in place, and the starting position then enters the history
    // as its first entry.
    CurrentHash = GetHashBoard();
    AddHistoryHash(CurrentHash);
    return true;
}

// The text is parsed into separate fields first, so a refused FEN leaves the current game
// untouched. `fault` may be null, and is written only on refusal.
bool ChessMng::Load(const std::string& fen, std::string* fault) {
    FenFields fields;
    std::string why;
    if (!FenReader::Read(fen, Squares, fields, why)) {
        platform::Log::error("Load: refused FEN \"" + fen + "\": " + why);
        if (fault != nullptr) *fault = why;
        return false;
    }
    ClearGameData();
    for (const auto& [index, letter] : fields.pieces) {
        const bool white = std::isupper(static_cast<unsigned char>(letter)) != 0;
        SetPiece(Piece(white, static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))),
                 index);
    }
    Turn = fields.turn;
    wKingsideCastle = fields.wKingsideCastle;
    wQueensideCastle = fields.wQueensideCastle;
    bKingsideCastle = fields.bKingsideCastle;
    bQueensideCastle = fields.bQueensideCastle;
    EnPassant = fields.enPassant;
    HalfRound = fields.halfRound;
    Round = fields.round;
    return true;
}

// Runs the same reader as Load on scratch fields, so what passes here is what Load would take, and
// the current position isn't touched.
bool ChessMng::Accepts(const std::string& fen, std::string& fault) const {
    FenFields fields;
    return FenReader::Read(fen, Squares, fields, fault);
}

bool ChessMng::Accepts(const std::string& fen, FenFault& fault) const {
    FenFields fields;
    return FenReader::Read(fen, Squares, fields, fault);
}

void ChessMng::ClearGameData() {
    // The board's pointers come from pool_, so they are dropped along with it; one left behind
    // would refer to a piece the pool may hand out again.
    std::fill(std::begin(Board), std::end(Board), nullptr);
    pool_.reset();
    shadow_.clear();
    // 0 is also the index of a1, so it doesn't prove that a king is there. SetPiece therefore
    // checks the piece on that square before it believes the entry.
    Kings[0] = Kings[1] = 0;
    Turn = true;
    EnPassant = -1;
    wKingsideCastle = wQueensideCastle = bKingsideCastle = bQueensideCastle = false;
    Round = 1;
    HalfRound = 0;
    History.clear();
    historyHash.clear();
    checkMemo_.assign(checkMemo_.size(), CheckMemo{});
}

bool ChessMng::SetPiece(const Piece& piece, int32_t boardIndex) {
    const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(piece.Type)));
    // The test for 0 is needed because strchr also finds the string's closing zero and would
    // accept an empty type.
    if (!Helper::CheckInBound(boardIndex) || type == 0 || std::strchr(Symbols, type) == nullptr) {
        return false;
    }
    int32_t& kingSquare = Kings[piece.Color ? 0 : 1];
    const Piece* placedKing = Board[kingSquare];
    // A second king of the same colour is refused, even on the square where the first one stands,
    // since Kings has room for one per side.
    if (type == King && placedKing != nullptr && placedKing->Type == King &&
        placedKing->Color == piece.Color) {
        return false;
    }
    // Remembered check results may no longer hold once a piece is added or replaced.
    checkMemo_.assign(checkMemo_.size(), CheckMemo{});
    if (Board[boardIndex] != nullptr) pool_.give(Board[boardIndex]);
    // The old piece has to leave the shadow before the new one enters: put() flips bits and
    // expects an empty square, so skipping this would leave the old piece's bits set.
    shadow_.remove(boardIndex);
    Board[boardIndex] = pool_.take(piece.Color, type);
    // When the pool yields no piece the square stays empty in the shadow too, matching Board.
    if (Board[boardIndex] != nullptr)
        shadow_.put(boardIndex, BoardShadow::CodeOf(piece.Color, type));
    if (type == King) kingSquare = boardIndex;
    return true;
}

std::string ChessMng::GenerateFEN() const {
    std::string placement;
    int empty = 0;
    for (int s = 0; s < 128; ++s) {
        if ((s & 0x88) != 0) continue;
        // FEN lists the eighth rank first, so the ranks are walked in reverse, from a8 to h1.
        const int b = ReverseIndex(s);
        if (const Piece* piece = Board[b]) {
            if (empty > 0) placement += std::to_string(empty);
            empty = 0;
            placement += piece->Color ? static_cast<char>(std::toupper(piece->Type)) : piece->Type;
        } else {
            ++empty;
        }
        // b + 1 falls off the board just after the h file, which is where a rank ends and its
        // pending empty squares are written. A rank with only a pawn on e4 gives "4P3". No slash
        // follows h1 (7), the last square.
        if (((b + 1) & 0x88) != 0) {
            if (empty > 0) placement += std::to_string(empty);
            empty = 0;
            if (b != 7) placement += '/';
        }
    }
    return placement + (Turn ? " w " : " b ") + CheckCastling() + " " + CheckEnPassant() + " " +
           std::to_string(HalfRound) + " " + std::to_string(Round);
}

// Reports the four flags as they stand, without looking at kings or rooks on the board.
std::string ChessMng::CheckCastling() const {
    std::string field;
    if (wKingsideCastle) field += 'K';
    if (wQueensideCastle) field += 'Q';
    if (bKingsideCastle) field += 'k';
    if (bQueensideCastle) field += 'q';
    return field.empty() ? "-" : field;
}

std::string ChessMng::CheckEnPassant() const {
    return EnPassant == -1 ? "-" : GetAlge(EnPassant);
}

// Writes all 64 squares as one unbroken line in order of square number, so it starts at the first
// rank, unlike a FEN. '0' marks an empty square.
void ChessMng::ShowBoard() const {
    std::string line;
    for (int square = 0; square < 64; ++square) {
        const Piece* piece = Board[Helper::Index64To128(square)];
        if (piece == nullptr) {
            line += '0';
        } else {
            line += piece->Color ? static_cast<char>(std::toupper(piece->Type)) : piece->Type;
        }
    }
    platform::Log::info(line);
}

void ChessMng::ThrowMissingHash(int64_t hash) {
    throw std::runtime_error("Hash " + std::to_string(hash) + " not contain in dict");
}

// Writes entries such as "-5|1_42|2". Zero counts are left out, which the loader would refuse, and
// for that reason the separator depends on the text so far and not on the position in the table.
std::string ChessMng::GetHashDicttoString() const {
    std::string text;
    for (const auto& [hash, count] : historyHash) {
        if (count == 0) continue;
        if (!text.empty()) text += '_';
        text += std::to_string(hash) + "|" + std::to_string(count);
    }
    return text;
}

// All or nothing: entries are gathered first and added only if the whole text is well formed. The
// table isn't cleared beforehand.
void ChessMng::LoadHashDictfromString(const std::string& hash) {
    if (hash.empty()) return;
    std::vector<std::pair<int64_t, int32_t>> pairs;
    size_t start = 0;
    // Using <= lets a trailing '_' produce one last empty part, so "5|2_" is refused as malformed;
    // without the separator the loop ends after "5|2".
    while (start <= hash.size()) {
        size_t stop = hash.find('_', start);
        if (stop == std::string::npos) stop = hash.size();
        const std::string part = hash.substr(start, stop - start);
        const size_t bar = part.find('|');
        int64_t key = 0, count = 0;
        if (bar == std::string::npos || !ParseWhole(part.substr(0, bar), key) ||
            !ParseWhole(part.substr(bar + 1), count) || count < 1 || count > INT32_MAX) {
            platform::Log::error("LoadHashDictfromString: malformed entry \"" + part +
                                 "\"; repetition counts left unchanged");
            return;
        }
        pairs.emplace_back(key, static_cast<int32_t>(count));
        start = stop + 1;
    }
    for (const auto& [key, count] : pairs) historyHash.addCount(key, count);
}
