#pragma once

#include <vector>

#include "ui/Popup.h"

namespace platform {
struct Sprite;
}

// The settings window: sound, move tips, board coordinates and the piece style (themes 1 and 4),
// and the way back to the home screen while a game is on screen. The values live in GameData and
// the save package; the window holds copies for display, reloaded at every showing.
class SettingsWindow : public Popup {
public:
    // Builds the (inactive) window under the overlay.
    static SettingsWindow& Build(platform::Node& overlay);

    const platform::Sprite* toggleOn = nullptr;
    const platform::Sprite* toggleOff = nullptr;
    std::vector<platform::Node*> Piece;  // the options of themes 1 and 4
    platform::Node* Selected = nullptr;
    bool soundOn = true;
    platform::Image* soundToggle = nullptr;
    bool moveTipsOn = true;
    platform::Image* moveTipsToggle = nullptr;
    platform::Node* Theme = nullptr;
    platform::Node* _HomeBtn = nullptr;
    bool coordinatesOn = true;
    platform::Image* coordinatesToggle = nullptr;

    void loadData();
    void setPiece(int piece);
    void setSound();
    void setMoveTips();
    void setCoordinates();
    // Leaves the game for the home screen (button 1).
    void backHome();

protected:
    // The card fits what the screen under it offers; the values are reloaded.
    void Show() override;

private:
    void showToggle(platform::Image* toggle, bool on) const;

    platform::Node* card_ = nullptr;
    platform::Node* closeBtn_ = nullptr;
};
