#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/ReplayBoard.h"
#include "platform/scene/Behaviour.h"
#include "training/RatingGraph.h"
#include "training/ThemePicker.h"
#include "training/TrainingSession.h"

namespace platform {
class Node;
class Text;
class Image;
}  // namespace platform

// Training: rated puzzles near the player's puzzle rating (easier, normal or harder, of one
// theme or all), a streak, or the day's puzzle, on a board of its own. The opponent's move is
// played in front of the player, who then moves by taps (piece, then target) or by dragging.
// The header shows the rating, its last change and its history; a provisional rating says so.
class TrainingScreen : public platform::Behaviour {
public:
    using Mode = TrainingSession::Mode;
    // Seconds: before the opponent's first move, a move's slide, before a reply.
    static constexpr float OpeningPause = 0.45f;
    static constexpr float Slide = 0.35f;
    static constexpr float ReplyPause = 0.3f;

    static TrainingScreen* Instance() { return instance; }
    static TrainingScreen& Build(platform::Node& parent);

    // Opens the screen on the mode's next puzzle; a rated puzzle left undecided comes back.
    void Open(Mode mode);
    void Close();
    bool IsOpen() const;

    // The board's input: a tap on a cell (0x88 index) selects a piece of the side to move or
    // plays the selected piece there.
    void Tap(int square);
    void Drag(int from, int to);
    // A pawn's move to the last rank first asks what it becomes.
    void PlayMove(const Move& move);
    // The choice of the promotion window: 'q', 'r', 'b' or 'n'.
    void Promote(char piece);
    void ShowHint();
    void Retry();
    void Next();
    void ChooseDifficulty(TrainingProgress::Difficulty difficulty);
    void ChooseTheme(const std::string& theme);
    void OpenThemes();

    // While the opponent's move or a reply is shown, the board takes no move.
    bool Busy() const { return busy_; }
    TrainingSession* Session() const { return session_.get(); }
    const ReplayBoard& Board() const { return board_; }
    const ThemePicker& Themes() const { return *themes_; }
    const RatingGraph& Graph() const { return graph_; }
    std::string Status() const;

    TrainingScreen();
    ~TrainingScreen() override;

private:
    void BuildHeader(platform::Node& root);
    void BuildControls(platform::Node& root);
    void BuildBoard(platform::Node& root);
    void BuildPromotion();
    // The mode's next puzzle, or the message that there is none.
    void Start(Mode mode);
    bool Reaches(int from, int to) const;
    static Move Unpromoted(int from, int to);
    void AskPromotion(const Move& move);
    // The puzzle the session opened, from its first position.
    void ShowPuzzle();
    platform::Sequence PlayOpening();
    platform::Sequence PlayReply(Move reply);
    // A wrong move stands on the board a moment, then goes back.
    platform::Sequence TakeBack(std::string shown, Move wrong);
    static constexpr float WrongShown = 0.6f;
    void Animate(const Move& move);
    void AfterMove(const TrainingSession::Outcome& outcome, const Move& played);
    void ShowTurn();
    void SetStatus(const std::string& text, platform::Color colour);
    void Select(int square);
    void ClearSelection();
    void Refresh();

    static inline TrainingScreen* instance = nullptr;
    std::unique_ptr<TrainingSession> session_;
    ReplayBoard board_;
    RatingGraph graph_;
    ThemePicker* themes_ = nullptr;
    platform::Node* root_ = nullptr;
    platform::Text* title_ = nullptr;
    platform::Text* ratingCaption_ = nullptr;
    platform::Text* ratingValue_ = nullptr;
    platform::Text* ratingNote_ = nullptr;
    platform::Text* change_ = nullptr;
    platform::Text* puzzleInfo_ = nullptr;
    platform::Text* status_ = nullptr;
    platform::Text* themeCaption_ = nullptr;
    platform::Node* difficultyRow_ = nullptr;
    std::array<platform::Node*, 3> difficulty_{};  // Easier, Normal, Harder
    std::array<platform::Node*, 3> modes_{};       // Rated, Streak, Themes
    platform::Node* hintBtn_ = nullptr;
    platform::Node* retryBtn_ = nullptr;
    platform::Node* nextBtn_ = nullptr;
    platform::Text* nextCaption_ = nullptr;
    platform::Node* select_ = nullptr;
    platform::Node* promotion_ = nullptr;
    std::array<platform::Image*, 4> promotionPieces_{};
    Move pendingPromotion_;
    std::vector<platform::Node*> dots_;
    platform::SequenceHandle play_;
    int selected_ = -1;
    bool busy_ = false;
    bool sliding_ = false;
};
