#include "ai/ChessAIMng.h"

#include <algorithm>
#include <cstring>

#include "ai/PositionBackup.h"
#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "rules/Piece.h"
#include "state/GameData.h"

namespace {

using Table = double[8][8];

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

constexpr char TypeLetters[6] = {'p', 'n', 'b', 'r', 'q', 'k'};

// Index into TypeLetters, -1 for any other letter.
int TypeIndex(char type) {
    switch (type) {
        case 'p':
            return 0;
        case 'n':
            return 1;
        case 'b':
            return 2;
        case 'r':
            return 3;
        case 'q':
            return 4;
        case 'k':
            return 5;
        default:
            return -1;
    }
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

ChessAIMng::ChessAIMng() : chessMng(ChessMng::Instance()), random(std::random_device{}()) {
    // Created first, GameData outlives this object, whose destructor may still have to stop a
    // worker that reads the clocks.
    GameData::Instance();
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

ChessAIMng::~ChessAIMng() {
    ForceQuit = true;
    JoinSearch();
}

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

// Every term is a multiple of 0.5, so summing doubled integers gives the same exact result as
// summing the doubles.
double ChessAIMng::EvaluateBoard() const {
    int32_t doubled = 0;
    for (int rank = 0; rank < 128; rank += 16) {
        for (int s = rank; s < rank + 8; ++s) {
            const Piece* piece = chessMng.Board[s];
            if (piece == nullptr) continue;
            const int type = TypeIndex(piece->Type);
            if (type < 0) GetPieceValue(piece->Type);  // throws out_of_range
            doubled += halfValue[type * 2 + (piece->Color ? 0 : 1)][s];
        }
    }
    const double sum = doubled * 0.5;
    return chessMng.Turn ? sum : 0.0 - sum;
}

int ChessAIMng::Level() const {
    return std::clamp(GameData::Instance().Difficulty(), 1, LevelCount);
}

void ChessAIMng::GetMove(float timeLimited, bool isCom) {
    if (thinking.load(std::memory_order_acquire)) {
        platform::Log::warning("GetMove ignored: a search is already running");
        return;
    }
    GameData& gameData = GameData::Instance();
    const int difficulty = gameData.Difficulty();
    if (difficulty != Level()) {
        platform::Log::warning("Level " + std::to_string(difficulty) + " is out of range; using " +
                               std::to_string(Level()));
    }
    timeStep = timeLimited;
    IsWhite = gameData.PlayerColor() != isCom;
    startTime = IsWhite ? gameData.Timer1.load() : gameData.Timer2.load();
    const int depth = isCom ? DepthSet[Level() - 1] : 3;
    if (depth == 0) {
        GetRandomMove();
        return;
    }
    GetNextMove(depth);
}

void ChessAIMng::GetRandomMove() {
    const std::vector<Move> moves = chessMng.GetMove(true, -1);
    if (moves.empty()) {
        platform::Log::warning("GetRandomMove: the side to move has no legal move");
        resultMove = Move::Empty;
        return;
    }
    std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
    resultMove = moves[pick(random)];
}

void ChessAIMng::GetNextMove(int depth) {
    if (thinking.load(std::memory_order_acquire)) {
        platform::Log::warning("GetNextMove ignored: a search is already running");
        return;
    }
    JoinSearch();  // the previous worker has cleared thinking; reap it before starting another
    ResetData();
    thinking.store(true, std::memory_order_release);
    PositionBackup backup = PositionBackup::Take(chessMng);
    FenBackup = std::move(backup.fen);
    HistoryBackup = std::move(backup.history);
    GameData& gameData = GameData::Instance();
    gameData.HashDictRestore = std::move(backup.hashCounts);
    gameData.HashRestore = backup.hash;
    worker = std::thread(&ChessAIMng::Think, this, depth);
}

void ChessAIMng::JoinSearch() {
    if (worker.joinable()) worker.join();
}

void ChessAIMng::RestoreBoardFromBackups() {
    const GameData& gameData = GameData::Instance();
    PositionBackup backup{FenBackup, HistoryBackup, gameData.HashRestore,
                          gameData.HashDictRestore.value_or("")};
    backup.Restore(chessMng);
}

void ChessAIMng::StopSearch() {
    if (!worker.joinable()) return;
    const bool running = thinking.load(std::memory_order_acquire);
    ForceQuit = true;
    JoinSearch();
    if (running) RestoreBoardFromBackups();
    ForceQuit = false;
}
