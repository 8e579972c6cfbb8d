#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/BoardShadow.h"
#include "rules/FenFault.h"
#include "rules/HashCountTable.h"
#include "rules/Helper.h"
#include "rules/HistoryMove.h"
#include "rules/Move.h"
#include "rules/MoveList.h"
#include "rules/MoveType.h"
#include "rules/Piece.h"
#include "rules/PiecePool.h"

// The position of the running game on a 0x88 board and every chess rule. Not thread-safe: one
// thread at a time owns it (the search worker while the computer thinks).
class ChessMng {
public:
    // Offsets of one piece kind in the order its moves come out.
    struct OffsetRow {
        std::array<int32_t, 8> offsets{};
        int32_t count = 0;
        const int32_t* begin() const { return offsets.data(); }
        const int32_t* end() const { return offsets.data() + count; }
    };

    static ChessMng& Instance();

    static constexpr char Pawn = 'p';
    static constexpr char Knight = 'n';
    static constexpr char Bishop = 'b';
    static constexpr char Rook = 'r';
    static constexpr char Queen = 'q';
    static constexpr char King = 'k';
    static constexpr char White = 'w';
    static constexpr char Black = 'b';
    static constexpr const char* Symbols = "pnbrqkPNBRQK";
    static constexpr int TypeNo = 12;
    static constexpr int otherZabrist = 768;
    static const char* const DefaultPos;
    // Saved games store hashes built from these values: never change them.
    static const int64_t zobristKeys[789];

    Piece* Board[128];
    int32_t Kings[2];  // [0] white king, [1] black king
    bool Turn;
    int32_t Round;
    int32_t HalfRound;
    bool wKingsideCastle;
    bool wQueensideCastle;
    bool bKingsideCastle;
    bool bQueensideCastle;
    int32_t EnPassant;
    std::vector<HistoryMove> History;  // back() is the newest
    HashCountTable historyHash;
    int64_t CurrentHash = 0;

    // Tables filled by the constructor. Letter-keyed tables are indexed by the letter itself.
    std::map<std::string, int32_t> Squares;              // "a1".."h8" -> board index
    std::array<std::array<int32_t, 4>, 128> PawnMove{};  // by colour letter 'w' / 'b'
    std::array<OffsetRow, 128> PieceMove{};              // by piece letter
    std::array<int32_t, 128> SHIFTS{};                   // by piece letter: bit in ATTACKS
    std::array<int32_t, 239> ATTACKS{};                  // by attacker - target + 119
    std::array<int32_t, 239> LINES{};                    // step from attacker towards target
    std::array<int32_t, 128> pieceZobristIndex{};        // by letter (upper case = White)

    ChessMng();
    ChessMng(const ChessMng&) = delete;
    ChessMng& operator=(const ChessMng&) = delete;

    void Init();

    // Board, pieces and FEN.
    // Load, then counts the position once for repetitions.
    bool GameStart(const std::string& fen, std::string* fault = nullptr);
    // False and one log line for text that is no position, with the reason in fault when given;
    // the position is then left as it was.
    bool Load(const std::string& fen, std::string* fault = nullptr);
    // Whether Load would take the text; touches nothing, so it may run while a search does.
    bool Accepts(const std::string& fen, std::string& fault) const;
    bool Accepts(const std::string& fen, FenFault& fault) const;
    void ClearGameData();
    bool SetPiece(const Piece& piece, int32_t boardIndex);
    static bool CheckNum(char num) { return num >= '0' && num <= '9'; }
    std::string GenerateFEN() const;
    std::string CheckCastling() const;
    std::string CheckEnPassant() const;
    void ShowBoard() const;

    static int32_t Row(int32_t index) { return Helper::Row(index); }
    static int32_t Column(int32_t index) { return Helper::Column(index); }
    static std::string GetAlge(int32_t index) { return Helper::GetAlge(index); }
    // FEN scan counter <-> board index; its own inverse.
    static int32_t ReverseIndex(int32_t s) { return (s & 15) - (s & ~15) + 112; }

    // Move generation. GetMove / GetAttackMove return new lists; the Generate forms fill a fixed
    // buffer with exactly the pseudo-legal moves, in the same order, and allocate nothing.
    std::vector<Move> GetMove(bool isLegal, int boardIndex);
    std::vector<Move> GetAttackMove(bool isLegal);
    void GenerateMoves(MoveList& out, int boardIndex = -1);
    void GenerateAttackMoves(MoveList& out);
    bool CheckAttack(bool turn, int square) const;
    bool CheckKingAttacked(bool color) const { return CheckAttack(!color, Kings[color ? 0 : 1]); }
    void AddMove(MoveList& moves, int32_t from, int32_t to, int32_t moveType) const;
    Move BuildMove(int32_t from, int32_t to, int32_t moveType) const;
    Move BuildMove(int32_t from, int32_t to, int32_t moveType, char promotion) const;
    static bool CheckMoveType(const Move& move, int32_t moveType) {
        return Helper::CheckMoveType(move, moveType);
    }

    // Making and unmaking moves, position hash, repetition counts.
    bool ExecuteMove(const Move& move, bool CheckLegel);
    // Throws std::runtime_error when there is nothing to take back.
    Move UndoMove();
    bool CheckUndo();
    void PushMove(const Move& move);
    int64_t GetHashBoard() const;
    int64_t UpdateHash(const Move& move) const;
    void AddHistoryHash(int64_t hash) { historyHash.add(hash); }
    // Throws std::runtime_error("Hash <n> not contain in dict") for an absent hash.
    void DecreaseHistoryHash(int64_t hash) {
        if (!historyHash.decrease(hash)) ThrowMissingHash(hash);
    }
    std::string GetHashDicttoString() const;
    // Adds the pairs of a GetHashDicttoString text; malformed text is logged and adds nothing.
    void LoadHashDictfromString(const std::string& hash);

    // Move text.
    std::string MoveToSan(const Move& move);
    std::optional<Move> MoveFromSan(const std::string& san);
    static std::string CleanSan(const std::string& move);

    // Takes the whole History back and plays it again, each move checked against the legal
    // moves of its position, calling beforeEach before and afterEach after each is made. False
    // (logged) when a record does not fit its position; the position must then be loaded afresh.
    bool ReplayHistory(const std::function<void(const Move&)>& afterEach,
                       const std::function<void(const Move&)>& beforeEach = {});

    // End of the game.
    bool ThreefoldRepeat() const;
    bool InsufficientMaterial() const;
    bool CheckMate();
    bool CheckStaleMate();
    bool GameOver();

private:
    void BuildTables();
    [[noreturn]] static void ThrowMissingHash(int64_t hash);
    // The generators write moves field by field at a cursor and return the cursor past them:
    // building each move elsewhere and copying it in stalls the search on store forwarding.
    template <bool Tactical>
    Move* GeneratePieceMoves(Move* cursor, int32_t from);
    template <bool Tactical>
    Move* GeneratePawnMoves(Move* cursor, int32_t from);
    // The side to move's pieces that may have a tactical move.
    uint64_t TacticalCandidates() const;
    Move* GenerateCastling(Move* cursor);
    static Move* WriteMove(Move* slot, bool color, int32_t from, int32_t to, int32_t moveType,
                           char promotion, char captured, char piece) {
        slot->color = color;
        slot->from = from;
        slot->to = to;
        slot->moveType = moveType;
        slot->promotion = promotion;
        slot->CapturePiece = captured;
        slot->Piece = piece;
        return slot + 1;
    }
    // Fills the letters from the board.
    [[gnu::always_inline]] inline Move* PutMove(Move* slot, int32_t from, int32_t to,
                                                int32_t moveType, char promotion) const;
    [[gnu::always_inline]] inline Move* PutMoveOrPromotions(Move* slot, int32_t from, int32_t to,
                                                            int32_t moveType) const;
    // Puts a new piece of the side not to move on an empty square, taking back a capture.
    void Restore(int32_t index, char type);
    bool HasLegalMove();
    [[gnu::always_inline]] inline bool IsPlayable(const Move& move) const;
    // Whether the side to move is in check, remembered per History depth and tied to the hash,
    // so all moves of one node share a single full attack test.
    [[gnu::always_inline]] inline bool SideToMoveInCheck();
    // The memo of the current History depth (which must fit), refreshed when it does not belong
    // to this position.
    struct CheckMemo;
    [[gnu::always_inline]] inline CheckMemo& NodeMemo(size_t depth);
    [[gnu::noinline]] void RefreshMemo(CheckMemo& memo);
    // Squares of the side to move's pieces that alone stand between its king and an enemy
    // slider able to move along that line.
    uint64_t PinnedPieces() const;
    // CheckAttack on an on-board square with the given squares taken as occupied.
    bool AttackedThrough(bool turn, int32_t square, uint64_t occupied) const;
    // The list GetMove and GetAttackMove hand out: all the moves, or only the legal ones.
    std::vector<Move> ToList(const MoveList& pseudo, bool isLegal);
    void FilterLegal(const MoveList& pseudo, std::vector<Move>& legal);
    int64_t PieceKey(char letter, int32_t boardIndex) const {
        return zobristKeys[pieceZobristIndex[static_cast<unsigned char>(letter)] +
                           Helper::Index128To64(boardIndex)];
    }
    // The key of a shadow code on an on-board index; 0 for an empty square.
    int64_t CodeKey(uint8_t code, int32_t boardIndex) const {
        return codeKeys_[code * 128 + boardIndex];
    }
    static int64_t EnPassantKey(int32_t boardIndex);
    // The same from a table for the squares a position can hold (and -1).
    int64_t EnPassantKeyOf(int32_t boardIndex) const {
        return static_cast<uint32_t>(boardIndex + 1) < enPassantKeys_.size()
                   ? enPassantKeys_[boardIndex + 1]
                   : EnPassantKey(boardIndex);
    }
    // UpdateHash, inlined into the make, given the move's squares (on the board) and the
    // castling rights it gives up.
    [[gnu::always_inline]] inline int64_t HashAfter(const Move& move, int32_t from, int32_t to,
                                                    int32_t lostRights) const;
    // The keys of a long pawn move, en passant, promotion and castling's rook.
    int64_t SpecialKeys(const Move& move, uint8_t code) const;
    // The four castling flags as bits: 1 K, 2 Q, 4 k, 8 q.
    int32_t CastlingRights() const;
    void SetCastlingRights(int32_t rights);
    // The rights a move between two on-board squares gives up.
    int32_t LostRights(int32_t from, int32_t to) const;
    // The rare parts of a make: en passant's capture, promotion, castling's rook.
    void MakeSpecial(const Move& move, Piece* piece);
    [[gnu::cold, gnu::noinline]] static bool RefuseMove(const Move& move);
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowNothingToUndo();
    // The rest of the undo of a promotion, en passant or castling, once the piece is back.
    [[gnu::noinline]] void UndoSpecial(const Move& move, const Piece* piece);
    [[gnu::cold, gnu::noinline]] static void ReportNoPieceToUndo(int32_t square);
    [[gnu::noinline]] void GrowMemo(size_t depth);
    // Text of a move without the check and mate sign.
    static std::string MoveText(const Move& move);

    // What one History depth remembers of its position: whether the side to move is in check
    // and which of its pieces are pinned. The size of a history record, so one depth finds
    // both at the same offset.
    struct alignas(64) CheckMemo {
        int64_t hash = 0;
        bool known = false;
        bool inCheck = false;
        uint64_t pinned = 0;
    };

    PiecePool pool_;
    BoardShadow shadow_;
    // The rights (1 K, 2 Q, 4 k, 8 q) a move gives up when it leaves or lands on a square, by
    // board index: a rook's corner, a king's start square. And the XOR of the castling keys of
    // each set of rights.
    std::array<uint8_t, 128> squareRights_{};
    std::array<int64_t, 16> castlingKeys_{};
    std::array<int64_t, 129> enPassantKeys_{};  // by board index + 1
    // The piece keys by shadow code and board index, so the make takes them from what it reads
    // off the board with no conversion; the rows of codes that are no piece hold 0.
    std::array<int64_t, 16 * 128> codeKeys_{};
    std::vector<CheckMemo> checkMemo_;  // indexed by History.size()
    // The squares a knight [0] or king [1] reaches from a board index, in the order of its
    // offsets.
    struct StepTargets {
        std::array<uint8_t, 8> to{};
        int32_t count = 0;
    };
    std::array<std::array<StepTargets, 128>, 2> stepTargets_{};
};
