#pragma once

#include "ui/BasePanel.h"

namespace platform {
class Node;
}

// The board screen's menu: another game, the puzzles, the home screen, resigning or the result.
class GameMenuPanel : public BasePanel {
public:
    platform::Node* ResignBtn = nullptr;
    platform::Node* ResultBtn = nullptr;

    // Resigning fits a running game, the result a finished one.
    void Show() override;
    void Click1playerGame();
    void Click2playerGame();
    void ClickChallenge();
    void ClickBacktoHomePanel();
};
