#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ai/GameReview.h"
#include "history/ReplayBoard.h"
#include "platform/scene/Behaviour.h"
#include "rules/Move.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

class BoardTouch;

// "Learn from your mistakes": each mistake and blunder of the player in a reviewed game, in turn,
// on the position before it: the player looks for a better move; one that keeps the score within
// half a pawn of the review's best is accepted, otherwise the better move is shown; then the
// next one.
class LearnScreen : public platform::Behaviour {
public:
    // What a move may lose against the best one and still be accepted, in centipawns.
    static constexpr int AcceptedLoss = 50;

    struct Exercise {
        std::string fen;     // the position before the mistake
        std::string played;  // the mistake, in SAN
        PositionScore best;  // the review's score and move there
    };

    // The mistakes and blunders of the side(s) in the review (both when `white` and `black`).
    static std::vector<Exercise> Exercises(const GameReview& review,
                                           const std::vector<std::string>& fens,
                                           const std::vector<Move>& moves,
                                           const std::vector<std::string>& san, bool white,
                                           bool black);

    static LearnScreen& Build(platform::Node& parent);
    // Opens on the first exercise; false (nothing shown) when there is none.
    bool Open(std::vector<Exercise> exercises);
    void Close();
    bool IsOpen() const;

    enum class State { Trying, Checking, Found, Shown, Finished };
    State CurrentState() const { return state_; }
    int Current() const { return current_; }
    int Count() const { return static_cast<int>(exercises_.size()); }
    int FoundCount() const { return found_; }
    const ReplayBoard& Board() const { return board_; }
    BoardTouch& Touch() const { return *touch_; }
    // The move being checked, or the last one tried.
    const std::string& Tried() const { return tried_; }

    void onUpdate(float dt) override;
    double nextUpdateIn() const override;
    void onDisable() override;

private:
    void Show();
    void Try(int from, int to);
    void Judge(const PositionScore& after);
    void Next();
    bool CanPick(int square) const;

    ReplayBoard board_;
    BoardTouch* touch_ = nullptr;
    platform::Text* title_ = nullptr;
    platform::Text* prompt_ = nullptr;
    platform::Text* progress_ = nullptr;
    platform::Node* nextBtn_ = nullptr;
    std::vector<Exercise> exercises_;
    int current_ = 0;
    int found_ = 0;
    State state_ = State::Trying;
    std::string tried_;
    Move triedMove_;
    Move shown_;  // the tinted move
    // Scores the position after the tried move on a worker (Stockfish, else the own search).
    std::unique_ptr<GameReview> check_;
};
