#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/MoveLogSink.h"
#include "platform/scene/Behaviour.h"
#include "platform/sequence/Sequence.h"

namespace platform {
class Node;
}

class MoveLogCtrl;

// The game page around the board: hint, undo, theme, settings and menu buttons, and the move
// log (one entry per half-move; a White move opens a line, the Black reply shares it).
class GamePageMng : public platform::Behaviour {
public:
    static GamePageMng* Instance() { return instance; }

    static constexpr float LineHeight = 50;
    static constexpr float FirstLine = -35;
    static constexpr float WhiteX = -100;
    static constexpr float BlackX = 140;
    static constexpr float VisibleHeight = 480;

    // Makes one entry under the content.
    std::function<MoveLogCtrl&(platform::Node& content)> MoveLogTemplate;
    platform::Node* MoveLogContent = nullptr;
    float curHeight = FirstLine;
    std::vector<MoveLogCtrl*> GameLogStack;  // back() is the newest
    platform::Node* themeName = nullptr;     // made at its first showing

    GamePageMng();
    ~GamePageMng() override;

    void ClickTheme();
    // The new piece set's name, shown for a moment over the board after the Theme button.
    void ShowThemeName();
    void ClickSettingPanel();
    void ClickGameMenu();
    void ClickHint();
    void ClickUndo();
    // Gives up the running game, after a confirmation.
    void ClickResign();
    // A new game with the same settings; a running game is given up only after a confirmation.
    void ClickNewGame();
    // Every way to another game while one runs asks first, saying the running game counts as
    // lost; `go` runs at once when no game runs.
    void AskBeforeNewGame(std::function<void()> go);
    // Shows the result panel of the finished game again.
    void ClickResult();
    platform::Sequence ComputeThinkingUndo();

    void ShowLog(bool color, const std::string& moveIndex, char piece1, const std::string& log);
    void ShowLog(bool color, const std::string& moveIndex, char piece1, char piece2,
                 const std::string& log);
    void DeleteLastLog();
    void DeleteAllLog();
    void UpdateLogUI();
    // The move list as the board writes it, reaching the page that exists then.
    static MoveLogSink Sink();

    void onStart() override;

private:
    MoveLogCtrl& AddEntry(bool color, const std::string& log, std::string& shown);
    void ScrollToNewest();
    void TakeBackOne();
    // Against the computer an undo always lands on the person's own turn.
    void TakeBackToPersonsTurn();

    static inline GamePageMng* instance = nullptr;
};
