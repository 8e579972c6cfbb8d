#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "ai/SearchLimits.h"
#include "ai/ValuedMove.h"
#include "engine/StrongPlayer.h"
#include "rules/HistoryMove.h"
#include "rules/Move.h"
#include "rules/MoveList.h"

class ChessMng;
class Piece;

// The computer opponent: static evaluation, an alpha-beta search with quiescence that works in
// place on the shared ChessMng board, and the worker thread that runs it off the frame loop.
class ChessAIMng {
public:
    static constexpr int MaxPly = 32;
    static constexpr int LevelCount = 5;

    static ChessAIMng& Instance();
    // A search of its own on another board: the review of finished games runs one beside the
    // computer opponent. The board must outlive it; drive it with ResetData and Think on the
    // caller's thread.
    explicit ChessAIMng(ChessMng& board);
    ~ChessAIMng();

    ChessAIMng(const ChessAIMng&) = delete;
    ChessAIMng& operator=(const ChessAIMng&) = delete;

    // Piece-square tables, row 0 the rank farthest from the owner, columns files a to h. The
    // evaluation reads them once, when the singleton is built.
    double pawnEvalWhite[8][8];
    double knightEval[8][8];
    double bishopEvalWhite[8][8];
    double rookEvalWhite[8][8];
    double queenEval[8][8];
    double kingEvalWhite[8][8];

    ChessMng& chessMng;
    // Set by the requester before the worker starts; cleared by the worker (release) after it
    // stored resultMove. Read it with acquire before reading resultMove.
    std::atomic<bool> thinking{false};
    Move resultMove;
    Move recordMoves[MaxPly][MaxPly];
    int pvLength[MaxPly];
    bool followPV = false;
    const int QSearchPly[LevelCount] = {0, 0, 3, 6, 10};
    const int DepthSet[LevelCount] = {0, 1, 2, 4, 5};
    // From Hard up, the least depth against a lone king: two plies cannot find the quiet moves
    // that set up a rook's mate, and cycle until the fifty-move rule; four can.
    static constexpr int LoneKingDepth = 4;
    bool IsWhite = true;
    std::atomic<bool> ForceQuit{false};
    std::vector<HistoryMove> HistoryBackup;  // newest move first
    std::string FenBackup;
    int64_t HashBackup = 0;
    std::string HashCountsBackup;
    int ply = 0;
    float timeStep = 0;
    float startTime = 0;
    int heuristicHistory[128][128];

    // A mate scores the mated position's full-move number minus 10000. From a root beyond this
    // full-move number the count starts there instead, so every mate a game can reach still
    // scores beyond the mate bound; below it nothing changes.
    static constexpr int MateRoundBase = 900;
    // What the mate score takes off the full-move number; set by ResetData from the root.
    int mateRoundShift = 0;
    // What ResetData reads from the root for the whole search: no line gives a lone king pieces
    // again, and the lead at the root is what decides whether the computer wants a draw. Outside
    // these two cases the search is exactly what it was.
    struct RootTerms {
        // The side with mating material against a lone king: 1 White, 0 Black, -1 none. Its
        // leaves then score the lone king's distance from the centre and the kings' nearness.
        int loneKingAttacker = -1;
        // The side to move is ahead by a rook's worth or more: a position of the search that
        // repeats for the third time, reaches the fifty-move limit or stalemates the side
        // behind is scored as the draw it is at the horizon too, not only at the inner nodes.
        bool avoidDraws = false;
        bool leaderWhite = true;  // the side to move at the root
    };
    RootTerms rootTerms;
    static RootTerms ReadRootTerms(const ChessMng& chess);
    // The leaf score of the side to move in the lone-king ending: the material and square
    // tables without the kings', plus, while the mating material is on the board, the defending
    // king's nearness to the edge and corner and the attacking king's nearness to it.
    int LoneKingScore(int32_t doubled) const;

    // Entries of Negamax and QuiescenceSearch since the last ResetData.
    uint64_t Nodes = 0;
    // Called on the worker after each iteration whose search was not cut short.
    std::function<void(int depth, int score)> OnIterationDone;

    double GetPieceValue(const Piece& piece, int index) const;
    static int GetPieceValue(char pieceType) { return PieceBaseValue(pieceType); }
    double EvaluateBoard() const;
    // How much making the move changes twice the White-side sum behind EvaluateBoard; the search
    // carries the evaluation from node to node with it instead of summing the board at each.
    int32_t DoubledEvalChange(const Move& move) const;

    void GetMove(float timeLimited, bool isCom);
    void GetRandomMove();
    void GetNextMove(int depth);
    void Think(int depth);
    int Negamax(int alpha, int beta, int depth);
    int QuiescenceSearch(int alpha, int beta);
    void SortPV(std::span<ValuedMove> moveList);
    void QuickSortMoveList(std::span<ValuedMove> array, int low, int high);
    static int SortUnit(std::span<ValuedMove> array, int low, int high);
    bool CheckTimeOut();
    void ResetData();

    // The legal move the root would search first, for a search that stored no move (timed out
    // before any root move completed, or a root already drawn by repetition). Empty only when
    // the side to move has no legal move.
    Move BestOrderedMove();
    // Waits for the worker of the last search to end. Nothing else stops it.
    void JoinSearch();
    // Puts back the position, history, hash and repetition counts taken when the search began;
    // needed after a search stopped with ForceQuit.
    void RestoreBoardFromBackups();
    // Stops a running search, waits for it, repairs the board and clears ForceQuit.
    void StopSearch();
    // Set before a search starts, never while one runs; clocks it names must outlive the search.
    void SetLimits(const SearchLimits& limits);
    const SearchLimits& Limits() const { return limits_; }
    // The level in force, 1 to 5.
    int Level() const;
    // Whether the levels above Expert can be played by Stockfish here; without it they play
    // as Expert.
    static bool StrongLevelsAvailable();
    // The depth of the computer's move at that level in the current position.
    int ComputerDepth() const;

private:
    // Takes what a worker needs before it starts: false (with a log line) while one runs.
    bool BeginWorker(const char* caller);
    // The computer's move at a strong level on the worker; false when no Stockfish is there.
    bool StartStrongMove(int level, int fallbackDepth);
    // On the worker: Stockfish's move, or the own search's at `fallbackDepth` when it gives none.
    void ThinkStrong(std::string fen, std::vector<std::string> moves, int level,
                     std::optional<engine::StrongPlayer::Clock> clock, std::vector<Move> legal,
                     int fallbackDepth);
    std::unique_ptr<engine::StrongPlayer> strong_;
    ChessAIMng();

    void BuildEvalTables();
    // Throws out_of_range for the first piece whose letter is no piece type.
    void ReportUnknownPiece() const;
    // The search sorts these small records, not whole moves: the ordering score and the place
    // of the move in the generated list.
    struct OrderKey {
        int32_t score;
        int32_t index;
    };
    std::span<OrderKey> OrderMoves(const MoveList& generated);
    // Adds the bonus to the first item whose move is the previous line's move at this ply.
    template <class Item, class MoveOf>
    void MarkPV(std::span<Item> items, MoveOf moveOf);
    void UpdatePV(const Move& move);
    int32_t DoubledWhiteSum() const;
    int32_t HalfValue(char type, bool white, int index) const;
    // Twice the White-side sum at the current node: handed down by the parent, or summed afresh
    // when the node was entered from outside the search.
    int32_t TakeNodeEval();
    // Gives the child reached by the move its evaluation.
    void HandDownEval(int32_t eval, const Move& move);
    // EvaluateBoard truncated toward zero, from the doubled White-side sum.
    int StaticScore(int32_t doubled) const;
    // The score of a leaf of the search: StaticScore, plus the lone-king term in that ending.
    int LeafScore(int32_t doubled) const;
    // Whether the position at a horizon node is drawn by the rules (asked only when avoiding
    // draws).
    bool DrawnAtHorizon();
    bool Stalemated();

    // CheckTimeOut, inlined into the search.
    [[gnu::always_inline]] inline bool TimeIsUp();

    std::thread worker;
    SearchLimits limits_;
    // Set by GetNextMove: its searches write their depth, nodes and time to the log.
    bool logSearch = false;
    std::mt19937 random;
    // Twice the signed value (base plus square bonus, White positive) by piece kind and board
    // index, so the evaluation is an integer sum; kind = type index * 2 + (White ? 0 : 1). Rows
    // 12 and 13 stay zero, for a letter that is no piece type.
    int32_t halfValue[14][128];
    // Per-ply buffers: a node at ply p uses row p only, so nothing is allocated per node.
    int32_t nodeEval[MaxPly];
    bool nodeEvalKnown[MaxPly];
    MoveList generatedMoves[MaxPly];
    OrderKey orderKeys[MaxPly][MoveList::Capacity];
    // Ranges of a ply's list still to be sorted.
    struct SortRange {
        int16_t low;
        int16_t high;
    };
    SortRange sortRanges[MaxPly][MoveList::Capacity];
};
