#pragma once

#include <vector>

#include "state/GameSetup.h"
#include "ui/BasePanel.h"

namespace platform {
class Node;
class Image;
}  // namespace platform

// The current new-game choices (clock, added time, level, side, board turning) and the start of
// a game from them. The choice windows edit them; the home screen starts the game behind the
// loading overlay.
class StartPanel : public BasePanel {
public:
    // Builds the (inactive) panel under the panels.
    static StartPanel& Build(platform::Node& panels);

    bool IsOnePlayer = false;
    int difficult = 0;
    int addTime = 1;
    int timer = 1;
    bool playerColor = true;
    bool flipUI = true;
    std::vector<platform::Node*> IsFlipBtns;
    // Selector groups by number; group 0 is the flip choice.
    std::vector<std::vector<platform::Node*>> SettingList;
    platform::Node* whiteIcon = nullptr;
    platform::Node* blackIcon = nullptr;
    platform::Node* AddTimeTransform = nullptr;
    std::vector<platform::Image*> WhiteIconImage;
    std::vector<platform::Image*> BlackIconImage;

    // The game the choices describe.
    GameSetup Setup(GameMode mode) const;
    // Keeps the choices of a game about to start for the next time the window opens.
    static void KeepChoices(const GameSetup& setup, bool flip);
    void Init();
    void SetTimer(int num);
    void SetAddTime(int num);
    void SetFlip(bool isFlip);
    void UpdateColor(bool isWhite);
    void UpdateBtnUI(int set, int index);
    void ShowAddTimeSelect(bool show);
    void UpdateUserIcon();

protected:
    void Show() override;
};
