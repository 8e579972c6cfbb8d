#include "training/TrainingAttempt.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "rules/ChessMng.h"
#include "rules/Helper.h"

namespace {

int Square(const std::string& uci, size_t at) {
    return (uci[at + 1] - '1') * 16 + (uci[at] - 'a');
}

}  // namespace

TrainingAttempt::TrainingAttempt() : board_(std::make_unique<ChessMng>()) {}

TrainingAttempt::~TrainingAttempt() = default;

bool TrainingAttempt::Begin(const TrainingPuzzle& puzzle) {
    line_.clear();
    positions_.clear();
    std::string fault;
    if (!board_->GameStart(puzzle.fen, &fault)) {
        platform::Log::error("Training puzzle " + puzzle.id + " has no position: " + fault);
        return false;
    }
    startFen_ = puzzle.fen;
    solverWhite_ = !board_->Turn;
    positions_.push_back(board_->GenerateFEN());
    for (const std::string& uci : puzzle.moves) {
        const int from = Square(uci, 0), to = Square(uci, 2);
        const char promotion = uci.size() == 5 ? uci[4] : 0;
        bool played = false;
        for (const Move& move : board_->GetMove(true, from)) {
            if (move.to != to || move.promotion != promotion) continue;
            line_.push_back(move);
            played = board_->ExecuteMove(move, false);
            positions_.push_back(board_->GenerateFEN());
            break;
        }
        if (!played) {
            platform::Log::error("Training puzzle " + puzzle.id + ": the move " + uci +
                                 " is not legal there");
            line_.clear();
            return false;
        }
    }
    mistaken_ = false;
    PlayTo(1);
    return true;
}

void TrainingAttempt::Restart() {
    PlayTo(1);
}

void TrainingAttempt::PlayTo(size_t ply) {
    board_->GameStart(startFen_);
    for (size_t i = 0; i < ply; ++i) board_->ExecuteMove(line_[i], false);
    ply_ = ply;
    last_ = line_[ply - 1];
    finished_ = false;
}

std::string TrainingAttempt::Fen() const {
    return board_->GenerateFEN();
}

std::vector<Move> TrainingAttempt::MovesFrom(int square) const {
    if (finished_ || (square & 0x88) != 0) return {};
    const Piece* piece = board_->Board[square];
    if (piece == nullptr || piece->Color != board_->Turn) return {};
    return board_->GetMove(true, square);
}

TrainingAttempt::Verdict TrainingAttempt::Try(const Move& move) {
    const std::vector<Move> legal = MovesFrom(move.from);
    const auto played = std::find(legal.begin(), legal.end(), move);
    if (played == legal.end()) {
        mistaken_ = true;
        return Verdict::Wrong;
    }
    if (move != line_[ply_]) {
        // Another move that mates solves as well.
        board_->ExecuteMove(*played, false);
        if (board_->CheckMate()) {
            last_ = *played;
            finished_ = true;
            return Verdict::Solved;
        }
        board_->UndoMove();
        mistaken_ = true;
        return Verdict::Wrong;
    }
    for (int side = 0; side < 2; ++side) {
        board_->ExecuteMove(line_[ply_], false);
        last_ = line_[ply_++];
        if (ply_ == line_.size()) {
            finished_ = true;
            return Verdict::Solved;
        }
    }
    return Verdict::Right;
}

std::string TrainingAttempt::FenAfter(const Move& move) const {
    for (const Move& legal : MovesFrom(move.from)) {
        if (legal != move) continue;
        board_->ExecuteMove(legal, false);
        const std::string fen = board_->GenerateFEN();
        board_->UndoMove();
        return fen;
    }
    return Fen();
}

const Move& TrainingAttempt::Hint() {
    mistaken_ = true;
    return line_[ply_];
}
