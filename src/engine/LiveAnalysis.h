#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/UciPipe.h"

namespace engine {

// Stockfish's best lines of one position, searched without end on a worker and read as they
// come (the analysis board). Start again for another position; Stop (or the destructor) ends the
// search and joins the worker before returning.
class LiveAnalysis {
public:
    static constexpr int Lines = 3;

    struct Snapshot {
        std::string fen;  // the position the lines are for
        int depth = 0;
        std::vector<AnalysisLine> lines;  // best first; scores from the side to move
        bool running = false;
    };

    // `program` empty: UciPipe::FindStockfish().
    explicit LiveAnalysis(std::string program = "");
    ~LiveAnalysis();
    LiveAnalysis(const LiveAnalysis&) = delete;
    LiveAnalysis& operator=(const LiveAnalysis&) = delete;

    bool Available() const { return !program_.empty(); }
    void Start(const std::string& fen);
    void Stop();
    Snapshot Read() const;
    // Increases with every new report, so a screen redraws only then.
    int Version() const { return version_.load(std::memory_order_acquire); }

private:
    void Run(std::string fen);

    std::string program_;
    std::unique_ptr<UciPipe> pipe_;  // kept between positions; touched by the worker only
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<int> version_{0};
    mutable std::mutex mutex_;
    Snapshot snapshot_;
};

}  // namespace engine
