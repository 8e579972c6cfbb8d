/*
 * Runs an open-ended engine search on one worker thread and publishes each report as a snapshot.
 * Start joins the old worker before launching the next, so pipe_ has one user at a time and needs
 * no lock, while snapshot_ is shared with readers and guarded by mutex_. Call Start and Stop from
 * one thread, since worker_ itself is not guarded.
 */
#include "engine/LiveAnalysis.h"

#include "platform/base/Log.h"

namespace engine {

LiveAnalysis::LiveAnalysis(std::string program)
    : program_(program.empty() ? UciPipe::FindStockfish() : std::move(program)) {}

LiveAnalysis::~LiveAnalysis() {
    Stop();
}

void LiveAnalysis::Start(const std::string& fen) {
    Stop();
    {
        const std::lock_guard lock(mutex_);
        snapshot_ = {fen, 0, {}, Available()};
    }
    version_.fetch_add(1, std::memory_order_acq_rel);
    if (!Available()) return;
    // Cleared only after Stop has joined the old worker, which could otherwise miss its
    // cancellation.
    cancel_ = false;
    worker_ = std::thread(&LiveAnalysis::Run, this, fen);
}

void LiveAnalysis::Stop() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    const std::lock_guard lock(mutex_);
    snapshot_.running = false;
}

LiveAnalysis::Snapshot LiveAnalysis::Read() const {
    const std::lock_guard lock(mutex_);
    return snapshot_;
}

void LiveAnalysis::Run(std::string fen) {
    if (!pipe_ || !pipe_->ok()) {
        pipe_ = std::make_unique<UciPipe>(program_, UciOptions{{"Threads", "1"}, {"Hash", "32"}},
                                          &cancel_);
        if (!pipe_->ok() && !cancel_)
            platform::Log::warning("Analysis: Stockfish (" + program_ + ") did not start");
    }
    if (pipe_->ok()) {
        pipe_->Analyse(fen, Lines, 0, 0, &cancel_,
                       [this, &fen](int depth, const std::vector<AnalysisLine>& lines) {
                           const std::lock_guard lock(mutex_);
                           snapshot_ = {fen, depth, lines, true};
                           // Raised after the snapshot is written, so whoever sees the new number
                           // reads this report or a later one.
                           version_.fetch_add(1, std::memory_order_acq_rel);
                       });
    }
    const std::lock_guard lock(mutex_);
    snapshot_.running = false;
    version_.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace engine
