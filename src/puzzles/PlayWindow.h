#pragma once

#include "ui/Popup.h"

namespace platform {
class Node;
class Text;
class CanvasGroup;
}  // namespace platform

// The window that opens a map level: its number and kind, a play and a close button
// (`Btn` 0 closes, 1 plays).
class PlayWindow : public Popup {
public:
    static PlayWindow* Instance() { return instance; }
    // Builds the (inactive) window over the screen's other windows, or on `page` without them.
    static PlayWindow& Build(platform::Node& page);
    // The click sound is the buttons' own, before a level that cannot be played is refused.
    static constexpr WindowTiming Timing{.contentMoveIn = 0.15f,
                                         .easeIn = platform::Ease::OutSine,
                                         .backdropOut = 0.4f,
                                         .moveBack = 0.15f,
                                         .easeBack = platform::Ease::InSine,
                                         .closeAfterPress = true,
                                         .clickSound = false};

    int levelNumb = 0;
    platform::Text* LvlTxt = nullptr;
    platform::Text* KindTxt = nullptr;
    // The home screen's menu group, faded away when a game starts; may be absent.
    platform::CanvasGroup* Menu = nullptr;
    float startedYPos = 0;

    PlayWindow();
    ~PlayWindow() override;

    // overBoard: opened on the board after a solved level ("Next"); a start there needs no
    // loading overlay, and closing it leaves for the map.
    void show(int level, bool overBoard = false);
    // After the press of button `pressed` (-1: none).
    void hide(bool startGame, int pressed = -1);
    void BtnClick(int numb);
    // Starts map level index + 1 from level file `index`.
    void LoadLocalChallenge(int index);

private:
    static inline PlayWindow* instance = nullptr;
    bool overBoard_ = false;
};
