#pragma once

#include "ui/Popup.h"

namespace platform {
class Node;
class Text;
class CanvasGroup;
}  // namespace platform

// The window that opens a map level: its number and kind, a play and a close button
// (button 0 closes, 1 plays).
class PlayWindow : public Popup {
public:
    // Builds the (inactive) window over the screen's other windows, or on `page` without them.
    static PlayWindow& Build(platform::Node& page);

    int levelNumb = 0;
    platform::Text* LvlTxt = nullptr;
    platform::Text* KindTxt = nullptr;
    // The home screen's menu group, faded away when a game starts; may be absent.
    platform::CanvasGroup* Menu = nullptr;

    // Opens for map level `level`. overBoard: opened on the board after a solved level ("Next"); a
    // start there needs no loading overlay, and closing it leaves for the map.
    void show(int level, bool overBoard = false);
    void BtnClick(int numb);
    // Starts map level index + 1 from level file `index`.
    void LoadLocalChallenge(int index);

protected:
    // As the close button: no level starts.
    void Hide() override { hide(false, 0); }

private:
    // After the press of button `pressed` (-1: none).
    void hide(bool startGame, int pressed);

    bool overBoard_ = false;
};
