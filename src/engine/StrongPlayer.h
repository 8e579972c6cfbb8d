#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class UciPipe;

// The opponent of the strong levels: a Stockfish process, started on the first move and kept
// for the next ones. Drive it from one thread at a time (the search worker).
class StrongPlayer {
public:
    // A phone can afford about a second a move: without a clock it thinks MoveTimeMs; with one
    // Stockfish divides the clock itself, stopped at MaxThinkMs.
    static constexpr int MoveTimeMs = 800;
    static constexpr int MaxThinkMs = 1000;

    struct Clock {
        int whiteMs = 0;
        int blackMs = 0;
        int incrementMs = 0;
    };

    // `program` empty: UciPipe::FindStockfish().
    explicit StrongPlayer(std::string program = "");
    ~StrongPlayer();
    StrongPlayer(const StrongPlayer&) = delete;
    StrongPlayer& operator=(const StrongPlayer&) = delete;

    // Whether there is a program to ask (it may still fail to start).
    bool Available() const { return !program_.empty(); }
    const std::string& Program() const { return program_; }

    // The move (coordinate text) at `level` after the moves (coordinate text) from the FEN, so
    // Stockfish sees the repetitions too; empty when the program is missing, died or the search
    // was cancelled.
    std::string Play(const std::string& fen, const std::vector<std::string>& moves, int level,
                     const std::optional<Clock>& clock, const std::atomic<bool>* cancel = nullptr);
    // The go command of a move under these limits.
    static std::string GoCommand(const std::optional<Clock>& clock);

private:
    // The running process, started (again, after it died) when needed; null when it cannot run
    // or its start was cancelled.
    UciPipe* Pipe(const std::atomic<bool>* cancel);
    void Configure(int level);

    std::string program_;
    std::unique_ptr<UciPipe> pipe_;
    std::optional<int> configuredElo_;
};

}  // namespace engine
