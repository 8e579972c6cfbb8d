/*
 * Gets moves from a Stockfish process that is kept between calls. Play takes the process from
 * Pipe, sets its strength through Configure and then sends the go command; if no process can be
 * had, the move is empty.
 */
#include "engine/StrongPlayer.h"

#include "engine/StrongLevels.h"
#include "engine/UciPipe.h"
#include "platform/base/Log.h"

namespace engine {

StrongPlayer::StrongPlayer(std::string program)
    : program_(program.empty() ? UciPipe::FindStockfish() : std::move(program)) {}

StrongPlayer::~StrongPlayer() = default;

UciPipe* StrongPlayer::Pipe(const std::atomic<bool>* cancel) {
    if (program_.empty()) return nullptr;
    if (pipe_ && pipe_->ok()) return pipe_.get();
    pipe_ =
        std::make_unique<UciPipe>(program_, UciOptions{{"Threads", "1"}, {"Hash", "16"}}, cancel);
    // A new process has received none of the earlier options, so the remembered strength is
    // dropped and Configure sends it again.
    configuredElo_.reset();
    if (!pipe_->ok()) {
        if (!cancel || !*cancel)
            platform::Log::warning("Stockfish (" + program_ + ") did not start");
        pipe_.reset();
        return nullptr;
    }
    platform::Log::info("Stockfish started: " + program_);
    return pipe_.get();
}

void StrongPlayer::Configure(int level) {
    const int elo = StrongElo(level);
    // Level 7 gives 2000, and a second move at that level sends nothing. Level 10 gives 0, which
    // turns the limit off.
    if (configuredElo_ == elo) return;
    pipe_->SetOption("UCI_LimitStrength", elo > 0 ? "true" : "false");
    if (elo > 0) pipe_->SetOption("UCI_Elo", std::to_string(elo));
    configuredElo_ = elo;
}

// Both sides get the same increment: 60000 and 55000 ms with 2000 give "go wtime 60000 btime 55000
// winc 2000 binc 2000".
std::string StrongPlayer::GoCommand(const std::optional<Clock>& clock) {
    if (!clock) return "go movetime " + std::to_string(MoveTimeMs);
    const std::string inc = std::to_string(clock->incrementMs);
    return "go wtime " + std::to_string(clock->whiteMs) + " btime " +
           std::to_string(clock->blackMs) + " winc " + inc + " binc " + inc;
}

std::string StrongPlayer::Play(const std::string& fen, const std::vector<std::string>& moves,
                               int level, const std::optional<Clock>& clock,
                               const std::atomic<bool>* cancel) {
    UciPipe* pipe = Pipe(cancel);
    if (!pipe) return "";
    Configure(level);
    std::string move = pipe->BestMove(fen, moves, GoCommand(clock), MaxThinkMs, cancel);
    // An empty move from a process that is still ok, as after a cancel, is not logged.
    if (move.empty() && !pipe->ok()) platform::Log::warning("Stockfish stopped without a move");
    return move;
}

}  // namespace engine
