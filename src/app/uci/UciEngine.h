#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "rules/Move.h"
#include "rules/MoveList.h"

class ChessAIMng;
class ChessMng;

// The UCI protocol over the shared rules engine and computer opponent. Commands arrive one line
// at a time on the caller's thread; a search runs on the opponent's worker while a watcher thread
// counts the clock down and prints the result.
class UciEngine {
public:
    explicit UciEngine(std::ostream& out);
    ~UciEngine();
    UciEngine(const UciEngine&) = delete;
    UciEngine& operator=(const UciEngine&) = delete;

    // Handles one command line; false once "quit" was read.
    bool HandleLine(const std::string& line);
    // Blocks until a running search has printed its bestmove.
    void WaitForSearch();
    // Stops a running search (it still prints its bestmove) and waits for it.
    void StopSearch();

    // The level the next search plays at, 1 to 5.
    int Level() const { return level; }
    // The side's clock in seconds, as the last timed search left it.
    float Clock(bool white) const { return white ? whiteClock.load() : blackClock.load(); }

    // Long algebraic UCI text of a move: e2e4, e7e8q; 0000 for the empty move.
    static std::string UciMove(const Move& move);

private:
    using Tokens = std::vector<std::string>;

    void Identify();
    void SetOption(const Tokens& tokens);
    void SetPosition(const Tokens& tokens);
    void Go(const Tokens& tokens);
    void Display();
    void PrintEvaluation();
    void StartPerft(int64_t depth);
    void RunPerft(int depth);
    uint64_t Perft(int depth);
    // Before a command that needs the board: waits for a running search, or stops one that
    // would only end on stop.
    void FinishSearch();

    bool PlayUciMove(const std::string& text);
    bool HasLegalMove();
    void Watch(bool countClock, bool whiteMoves);
    void ReportIteration(int depth, int score);
    void PrintBestMove();
    void Print(const std::string& line);

    ChessMng& chess;
    ChessAIMng& ai;
    // The engine's own clocks: the side to move's counts down while it searches.
    std::atomic<float> whiteClock{0};
    std::atomic<float> blackClock{0};
    int level;
    std::ostream& out;
    std::mutex outMutex;
    std::thread watcher;  // runs a search's watch or a perft count
    std::atomic<bool> perftStop{false};
    std::atomic<bool> searchUnbounded{false};  // go infinite or go ponder
    std::chrono::steady_clock::time_point searchStart;
    std::vector<MoveList> perftBuffers;  // one per remaining depth
};
