#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "history/LearnScreen.h"
#include "history/PgnRecord.h"
#include "history/ReplayBoard.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Text;
}
class EvalGraph;
class GameReview;

// One finished game on a board of its own: opened at its final position, stepped back and forth
// by buttons and swipes, with the move list, the engine's review (graph, each move's class and
// the better move as an arrow) filled in by a worker while the player looks.
class ReplayScreen : public platform::Behaviour {
public:
    static ReplayScreen& Build(platform::Node& parent);
    // Opens the analysis board on the game (start, moves, the position shown); set by the scene.
    static inline std::function<void(const std::string&, const std::vector<Move>&, int)> OnAnalyse;

    // False (logged, nothing shown) when the file is no game that replays.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const;

    void Step(int plies);
    void GoTo(int position);
    int Position() const { return position_; }
    int Positions() const;
    const std::string& Fen() const;
    const ReplayBoard& Board() const { return board_; }
    const GameReview* Review() const { return review_.get(); }
    EvalGraph& Graph() const { return *graph_; }
    LearnScreen& Learning() const { return *learn_; }
    // The player's mistakes and blunders once the review is complete.
    std::vector<LearnScreen::Exercise> Exercises() const;
    void OpenLearning();

    void onUpdate(float dt) override;
    double nextUpdateIn() const override;
    void onDisable() override;

private:
    void Refresh();
    void ShowReview();
    void KeepReview();
    std::string MoveListText() const;
    // The opening's name and who reviewed the game.
    std::string AboutText() const;

    ReplayBoard board_;
    EvalGraph* graph_ = nullptr;
    platform::Text* title_ = nullptr;
    platform::Text* moves_ = nullptr;
    platform::Text* verdict_ = nullptr;
    std::array<platform::Text*, 2> counts_{};  // White's, Black's
    platform::Text* about_ = nullptr;
    platform::Node* learnBtn_ = nullptr;
    LearnScreen* learn_ = nullptr;
    std::filesystem::path file_;
    PgnRecord record_;
    PgnRecord::Line line_;
    std::unique_ptr<GameReview> review_;
    int position_ = 0;
    int shownDone_ = -1;
    bool fetchingShown_ = false;  // whether the verdict says the engine is being fetched
    bool kept_ = false;
    bool reviewOurs_ = true;  // the review file may be written
};
