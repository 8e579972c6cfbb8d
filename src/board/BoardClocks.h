#pragma once

#include <array>
#include <string>

#include "board/BoardGame.h"
#include "platform/math/Geometry.h"
#include "platform/sequence/Sequence.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

class GameEnding;

// The two clocks, the name cards and the turn indicator of the board screen. The clock values
// live in GameData, so that a stored game keeps them.
class BoardClocks {
public:
    // Set once by the board's builder.
    struct Nodes {
        platform::Node* Timer1 = nullptr;
        platform::Node* Timer2 = nullptr;
        platform::Text* TimerUI1 = nullptr;
        platform::Text* TimerUI2 = nullptr;
        platform::Node* player1NameRect = nullptr;
        platform::Node* player2NameRect = nullptr;
        std::array<platform::Node*, 2> ShowPiece{};    // White's, Black's turn icon
        std::array<platform::Node*, 2> PlayerCards{};  // White's, Black's
        platform::Node* ThinkingIndicator = nullptr;
    };

    static constexpr float LowClock = 20;
    // The thinking indicator's width, and its width while it says the engine is being fetched.
    static constexpr float ThinkingWidth = 150;
    static constexpr float FetchingWidth = 250;
    static constexpr platform::Color LowClockColor{1.0f, 0.36f, 0.33f, 1};
    static constexpr platform::Color IdleCard{0.08f, 0.10f, 0.16f, 0.72f};
    static constexpr platform::Color TurnCard{0.16f, 0.24f, 0.40f, 0.92f};

    BoardClocks(BoardGame game, const BoardEvents& events, GameEnding& ending)
        : game_(game), events_(events), ending_(ending) {}

    void Attach(const Nodes& nodes) { nodes_ = nodes; }
    const Nodes& nodes() const { return nodes_; }

    // The clocks stand still while a screen still covers the board (the loading overlay): a
    // clock starts when the board can be seen and touched.
    void Hold(bool held) { held_ = held; }

    void InitTimer();
    void UpdateTimer(float dt);
    void AdjustTimer(bool add);
    void RotateIcon(bool color);
    void StopRotate();
    void CheckIconRotate(bool isStart);
    // Whole minutes and seconds; a clock below 0 reads 0.
    static std::string ClockText(float seconds);
    void ShowClock(bool white, float seconds);
    // Highlights the side to move's card; the thinking indicator while the computer has the turn.
    void ShowTurn();
    // The thinking indicator says that the browser is still fetching the engine instead.
    void ShowFetching(bool fetching);
    // The clocks and the name cards' places of a timed or untimed game.
    void ShowClocks(bool timed);
    // How far a name rises above the card's middle to leave room for its clock.
    void SetNameLift(float lift) { nameLift_ = lift; }
    float NameLift() const { return nameLift_; }
    // The turn icons show each side's last moved piece in the current piece style.
    void UpdateTurnIcons();
    void ResetLastMoves() { last2Move_ = {'k', 'k'}; }
    const std::array<char, 2>& last2Move() const { return last2Move_; }
    double nextUpdateIn() const;
    // A piece figure on an icon node, sized for the flat or the tall piece style.
    static void SetPieceIcon(platform::Node* icon, char letter, bool white, platform::Vec2 flat,
                             platform::Vec2 tall);

private:
    platform::Sequence Spin(platform::Node& icon);
    void StartRotate(bool white);

    BoardGame game_;
    const BoardEvents& events_;
    GameEnding& ending_;
    Nodes nodes_;
    float nameLift_ = 20;
    // The letters of White's and Black's last moved pieces.
    std::array<char, 2> last2Move_{'k', 'k'};
    bool IconRotate_ = false;
    bool held_ = false;
    platform::SequenceHandle wRotate, bRotate;
    bool fetching_ = false;  // what the thinking indicator says
};
