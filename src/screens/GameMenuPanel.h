#pragma once

#include "ui/BasePanel.h"

namespace platform {
class Node;
}
class RulesWindow;

// The board screen's menu: another game, the puzzles, the home screen, resigning or the result.
class GameMenuPanel : public BasePanel {
public:
    // Builds the (inactive) menu under the panels; its rules button opens `rules`.
    static GameMenuPanel& Build(platform::Node& panels, RulesWindow& rules);

    platform::Node* ResignBtn = nullptr;
    platform::Node* ResultBtn = nullptr;

    void Click1playerGame();
    void Click2playerGame();
    void ClickChallenge();
    void ClickBacktoHomePanel();

protected:
    // Resigning fits a running game, the result a finished one.
    void Show() override;
};
