/*
 * Evaluates positions from piece-square tables and starts, guards and stops the worker that
 * searches for a move. The constructor turns the tables into doubled integers, which both the full
 * board sum and the per-move change read. GetMove takes the limits set beforehand, picks a depth
 * and then leaves the move to the strong engine, a random choice or the own search. Because the
 * search works in place on the shared board, BeginWorker saves the position first and StopSearch
 * puts it back after cutting a search short.
 */
#include "ai/ChessAIMng.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "ai/PositionBackup.h"
#include "engine/StrongLevels.h"
#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "rules/Piece.h"

namespace {

using Table = double[8][8];

// Bonuses in all six tables must stay multiples of 0.5, because they are doubled and stored as
// integers. A White pawn on e2 (index 20) reads row 6, column 4: -2.0; on e4 (index 52) it reads
// row 4: 2.0.
constexpr double PawnTable[8][8] = {
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   {5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0},
    {1.0, 1.0, 2.0, 3.0, 3.0, 2.0, 1.0, 1.0},   {0.5, 0.5, 1.0, 2.5, 2.5, 1.0, 0.5, 0.5},
    {0.0, 0.0, 0.0, 2.0, 2.0, 0.0, 0.0, 0.0},   {0.5, -0.5, -1.0, 0.0, 0.0, -1.0, -0.5, 0.5},
    {0.5, 1.0, 1.0, -2.0, -2.0, 1.0, 1.0, 0.5}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
constexpr double KnightTable[8][8] = {{-5.0, -4.0, -3.0, -3.0, -3.0, -3.0, -4.0, -5.0},
                                      {-4.0, -2.0, 0.0, 0.0, 0.0, 0.0, -2.0, -4.0},
                                      {-3.0, 0.0, 1.0, 1.5, 1.5, 1.0, 0.0, -3.0},
                                      {-3.0, 0.5, 1.5, 2.0, 2.0, 1.5, 0.5, -3.0},
                                      {-3.0, 0.0, 1.5, 2.0, 2.0, 1.5, 0.0, -3.0},
                                      {-3.0, 0.5, 1.0, 1.5, 1.5, 1.0, 0.5, -3.0},
                                      {-4.0, -2.0, 0.0, 0.5, 0.5, 0.0, -2.0, -4.0},
                                      {-5.0, -4.0, -3.0, -3.0, -3.0, -3.0, -4.0, -5.0}};
constexpr double BishopTable[8][8] = {{-2.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -2.0},
                                      {-1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0},
                                      {-1.0, 0.0, 0.5, 1.0, 1.0, 0.5, 0.0, -1.0},
                                      {-1.0, 0.5, 0.5, 1.0, 1.0, 0.5, 0.5, -1.0},
                                      {-1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 0.0, -1.0},
                                      {-1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, -1.0},
                                      {-1.0, 0.5, 0.0, 0.0, 0.0, 0.0, 0.5, -1.0},
                                      {-2.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -2.0}};
constexpr double RookTable[8][8] = {
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   {0.5, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.5},
    {-0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -0.5}, {-0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -0.5},
    {-0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -0.5}, {-0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -0.5},
    {-0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -0.5}, {0.0, 0.0, 0.0, 0.5, 0.5, 0.0, 0.0, 0.0}};
// The columns are not mirrored for either colour, and this table differs between its left and
// right halves: row 4 gives 0.0 on the a-file but -0.5 on the h-file.
constexpr double QueenTable[8][8] = {{-2.0, -1.0, -1.0, -0.5, -0.5, -1.0, -1.0, -2.0},
                                     {-1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0},
                                     {-1.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.0, -1.0},
                                     {-0.5, 0.0, 0.5, 0.5, 0.5, 0.5, 0.0, -0.5},
                                     {0.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.0, -0.5},
                                     {-1.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0, -1.0},
                                     {-1.0, 0.0, 0.5, 0.0, 0.0, 0.0, 0.0, -1.0},
                                     {-2.0, -1.0, -1.0, -0.5, -0.5, -1.0, -1.0, -2.0}};
constexpr double KingTable[8][8] = {{-3.0, -4.0, -4.0, -5.0, -5.0, -4.0, -4.0, -3.0},
                                    {-3.0, -4.0, -4.0, -5.0, -5.0, -4.0, -4.0, -3.0},
                                    {-3.0, -4.0, -4.0, -5.0, -5.0, -4.0, -4.0, -3.0},
                                    {-3.0, -4.0, -4.0, -5.0, -5.0, -4.0, -4.0, -3.0},
                                    {-2.0, -3.0, -3.0, -4.0, -4.0, -3.0, -3.0, -2.0},
                                    {-1.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -1.0},
                                    {2.0, 2.0, 0.0, 0.0, 0.0, 0.0, 2.0, 2.0},
                                    {2.0, 3.0, 1.0, 0.0, 0.0, 1.0, 3.0, 2.0}};

// The order fixes the rows of halfValue: a Black knight is 1 * 2 + 1 = 3. Upper-case letters are
// not piece types here.
constexpr char TypeLetters[6] = {'p', 'n', 'b', 'r', 'q', 'k'};
constexpr int UnknownKind = 6;  // its rows in halfValue are zero; the letter is reported afterwards

// Type index (0 to 5) by letter, UnknownKind for any other.
constexpr std::array<uint8_t, 256> BuildKindTable() {
    std::array<uint8_t, 256> kinds{};
    for (uint8_t& kind : kinds) kind = UnknownKind;
    for (int type = 0; type < 6; ++type) kinds[static_cast<uint8_t>(TypeLetters[type])] = type;
    return kinds;
}
constexpr std::array<uint8_t, 256> KindOfLetter = BuildKindTable();

// Square 28 (row 3, column 4) becomes 3 * 16 + 4 = 52. The gap of eight after each row lets index
// & 0x88 tell squares off the board.
int Index64To128(int square) {
    return (square >> 3) * 16 + (square & 7);
}

// The table row of a square as seen from the piece's own side: row 7 is its back rank.
int TableRow(bool white, int index) {
    return white ? 7 - (index >> 4) : index >> 4;
}

}  // namespace

ChessAIMng& ChessAIMng::Instance() {
    static ChessAIMng instance;
    return instance;
}

ChessAIMng::ChessAIMng() : ChessAIMng(ChessMng::Instance()) {}

ChessAIMng::ChessAIMng(ChessMng& board) : chessMng(board), random(std::random_device{}()) {
    std::memcpy(pawnEvalWhite, PawnTable, sizeof(Table));
    std::memcpy(knightEval, KnightTable, sizeof(Table));
    std::memcpy(bishopEvalWhite, BishopTable, sizeof(Table));
    std::memcpy(rookEvalWhite, RookTable, sizeof(Table));
    std::memcpy(queenEval, QueenTable, sizeof(Table));
    std::memcpy(kingEvalWhite, KingTable, sizeof(Table));
    std::memset(heuristicHistory, 0, sizeof(heuristicHistory));
    BuildEvalTables();
    ResetData();
}

// A std::thread destroyed while still joinable ends the program, so the worker is told to quit and
// waited for. The board is not put back here.
ChessAIMng::~ChessAIMng() {
    ForceQuit = true;
    JoinSearch();
}

// Must run after the tables are copied in. Clearing first leaves zeros in the off-board squares
// and in the rows for unknown letters. Doubling keeps halves exact: a bonus of 2.5 adds 5 to twice
// the base value, and Black's entries are negated.
void ChessAIMng::BuildEvalTables() {
    std::memset(halfValue, 0, sizeof(halfValue));
    for (int type = 0; type < 6; ++type) {
        for (int s = 0; s < 128; ++s) {
            if (s & 0x88) continue;
            for (int colour = 0; colour < 2; ++colour) {
                const bool white = colour == 0;
                const double value = GetPieceValue(Piece(white, TypeLetters[type]), s);
                halfValue[type * 2 + colour][s] =
                    static_cast<int32_t>(value * 2) * (white ? 1 : -1);
            }
        }
    }
}

// The base value is looked up first and throws for an unknown letter, so the default case serves
// only the king. A Black pawn on e7 (index 100) reads row 6, as a White one on e2 does.
double ChessAIMng::GetPieceValue(const Piece& piece, int index) const {
    const int base = GetPieceValue(piece.Type);
    const int row = TableRow(piece.Color, index);
    const int column = index & 15;
    const Table* table = nullptr;
    switch (piece.Type) {
        case 'p':
            table = &pawnEvalWhite;
            break;
        case 'n':
            table = &knightEval;
            break;
        case 'b':
            table = &bishopEvalWhite;
            break;
        case 'r':
            table = &rookEvalWhite;
            break;
        case 'q':
            table = &queenEval;
            break;
        default:
            table = &kingEvalWhite;
            break;
    }
    return base + (*table)[row][column];
}

double ChessAIMng::EvaluateBoard() const {
    const double sum = DoubledWhiteSum() * 0.5;
    // Subtracting from 0.0 instead of negating keeps a level position at 0.0 rather than -0.0.
    return chessMng.Turn ? sum : 0.0 - sum;
}

// Every term is a multiple of 0.5, so summing doubled integers gives the same exact result as
// summing the doubles. The occupied squares are gathered first so that the summing loop runs once
// per piece.
int32_t ChessAIMng::DoubledWhiteSum() const {
    uint64_t occupied = 0;
    for (int square = 0; square < 64; ++square) {
        occupied |= static_cast<uint64_t>(chessMng.Board[Index64To128(square)] != nullptr)
                    << square;
    }
    int32_t doubled = 0;
    bool unknown = false;
    // Each round clears the lowest set bit, so 0b10100 becomes 0b10000. The loop ends at zero,
    // before countr_zero could return 64, which is no square.
    for (; occupied != 0; occupied &= occupied - 1) {
        const int s = Index64To128(std::countr_zero(occupied));
        const Piece& piece = *chessMng.Board[s];
        const int kind = KindOfLetter[static_cast<uint8_t>(piece.Type)];
        unknown |= kind == UnknownKind;
        doubled += halfValue[kind * 2 + (piece.Color ? 0 : 1)][s];
    }
    if (unknown) ReportUnknownPiece();
    return doubled;
}

void ChessAIMng::ReportUnknownPiece() const {
    for (int s = 0; s < 128; ++s) {
        const Piece* piece = (s & 0x88) ? nullptr : chessMng.Board[s];
        if (piece != nullptr) GetPieceValue(piece->Type);  // throws for the unknown letter
    }
}

// An unknown letter gives 0 here without any report; the index must lie within 0 to 127.
int32_t ChessAIMng::HalfValue(char type, bool white, int index) const {
    return halfValue[KindOfLetter[static_cast<uint8_t>(type)] * 2 + (white ? 0 : 1)][index];
}

// Black's values are negative, so taking one away raises the White-side sum. The move e2-e4
// changes the pawn's bonus from -2.0 to 2.0 and returns 8. Promotion is handled apart from the
// branches below, so a capture that promotes gets both changes.
int32_t ChessAIMng::DoubledEvalChange(const Move& move) const {
    const bool white = move.color;
    const char placed = (move.moveType & MoveType::Promotion) ? move.promotion : move.Piece;
    int32_t change = HalfValue(placed, white, move.to) - HalfValue(move.Piece, white, move.from);
    if (move.moveType & MoveType::Capture) {
        change -= HalfValue(move.CapturePiece, !white, move.to);
    } else if (move.moveType & MoveType::EnPassant) {
        // The captured pawn is not on the target square but one rank behind it: for White taking
        // on d6 (83) it stands on d5 (67).
        change -= HalfValue('p', !white, white ? move.to - 16 : move.to + 16);
    } else if (move.moveType & MoveType::KSideCastle) {
        change += HalfValue('r', white, move.to - 1) - HalfValue('r', white, move.to + 1);
    } else if (move.moveType & MoveType::QSideCastle) {
        // The king lands on c1 (2) and the rook goes from a1 (0) to d1 (3). The king gains 1.0 and
        // the rook 0.5, so the whole change is 3.
        change += HalfValue('r', white, move.to + 1) - HalfValue('r', white, move.to - 2);
    }
    return change;
}

void ChessAIMng::GetMove(float timeLimited, bool isCom) {
    if (thinking.load(std::memory_order_acquire)) {
        platform::Log::warning("GetMove ignored: a search is already running");
        return;
    }
    const int difficulty = limits_.level;
    if (difficulty != Level() && !engine::IsStrongLevel(difficulty)) {
        platform::Log::warning("Level " + std::to_string(difficulty) + " is out of range; using " +
                               std::to_string(Level()));
    }
    timeStep = timeLimited;
    // The computer plays the side the player does not: with the player White, isCom gives false,
    // and a move asked for the player gives true.
    IsWhite = limits_.playerWhite != isCom;
    const std::atomic<float>* clock = IsWhite ? limits_.whiteClock : limits_.blackClock;
    startTime = clock != nullptr ? clock->load() : 0.0f;
    // A move for the player's side uses depth 3 whatever the level.
    const int depth = isCom ? ComputerDepth() : 3;
    if (isCom && engine::IsStrongLevel(difficulty) && StartStrongMove(difficulty, depth)) return;
    // Level 1 has depth 0: resultMove is filled before the call returns, and thinking stays false.
    if (depth == 0) {
        GetRandomMove();
        return;
    }
    GetNextMove(depth);
}

// Of the levels from 3 up, only level 3 is really raised, from 2 to 4; levels 4 and 5 already
// search 4 and 5 deep.
int ChessAIMng::ComputerDepth() const {
    const int depth = DepthSet[Level() - 1];
    if (Level() < 3 || ReadRootTerms(chessMng).loneKingAttacker < 0) return depth;
    return std::max(depth, LoneKingDepth);
}

void ChessAIMng::GetRandomMove() {
    const std::vector<Move> moves = chessMng.GetMove(true, -1);
    if (moves.empty()) {
        platform::Log::warning("GetRandomMove: the side to move has no legal move");
        resultMove = Move::Empty;
        return;
    }
    // Both ends are included, hence size - 1; with no moves that would wrap round, so the empty
    // list has to return earlier.
    std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
    resultMove = moves[pick(random)];
}

void ChessAIMng::GetNextMove(int depth) {
    if (!BeginWorker("GetNextMove")) return;
    worker = std::thread(&ChessAIMng::Think, this, depth);
}

// After true the caller must start a worker, since the worker is what clears thinking. The backup
// has to be complete before that thread touches the board. The join also matters to the callers:
// assigning a new thread over a joinable one ends the program.
bool ChessAIMng::BeginWorker(const char* caller) {
    if (thinking.load(std::memory_order_acquire)) {
        platform::Log::warning(std::string(caller) + " ignored: a search is already running");
        return false;
    }
    JoinSearch();  // the previous worker has cleared thinking; reap it before starting another
    ResetData();
    thinking.store(true, std::memory_order_release);
    PositionBackup backup = PositionBackup::Take(chessMng);
    FenBackup = std::move(backup.fen);
    HistoryBackup = std::move(backup.history);
    HashCountsBackup = std::move(backup.hashCounts);
    HashBackup = backup.hash;
    logSearch = true;
    return true;
}

void ChessAIMng::SetLimits(const SearchLimits& limits) {
    if (thinking.load(std::memory_order_acquire)) {
        platform::Log::warning("SetLimits ignored: a search is running");
        return;
    }
    limits_ = limits;
}

void ChessAIMng::JoinSearch() {
    // join throws when no thread was started or it was joined already.
    if (worker.joinable()) worker.join();
}

void ChessAIMng::RestoreBoardFromBackups() {
    // The fields are filled by position, and the first and last are both strings, so swapping them
    // would go unnoticed by their types.
    PositionBackup{FenBackup, HistoryBackup, HashBackup, HashCountsBackup}.Restore(chessMng);
}

void ChessAIMng::StopSearch() {
    if (!worker.joinable()) return;
    // Read before the join, after which thinking no longer tells a stopped search from a finished
    // one. A worker that ended by itself stays joinable; the game may have moved on since, and
    // restoring its old backup would undo that.
    const bool running = thinking.load(std::memory_order_acquire);
    ForceQuit = true;
    JoinSearch();
    if (running) RestoreBoardFromBackups();
    // Cleared only after the worker has ended, so that it cannot miss the request and the next
    // search does not start with it set.
    ForceQuit = false;
}
