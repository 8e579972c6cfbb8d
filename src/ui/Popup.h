#pragma once

#include <functional>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/tween/Ease.h"
#include "ui/BasePanel.h"

namespace platform {
class Node;
class Image;
class CanvasGroup;
}  // namespace platform

// The timings of one window's opening and closing: the backdrop, the content and the pressed
// button. Every window keeps its own set; designated initialisers name what differs.
struct WindowTiming {
    // Opening.
    bool fadeBackdrop = true;  // false: the backdrop is left as it is, both ways
    float backdropIn = 0.4f;
    float contentAlphaIn = 0.4f;
    float contentMoveIn = 0.5f;
    platform::Ease easeIn = platform::Ease::OutCirc;
    // The content starts when the backdrop's fade has ended rather than after a delay as long.
    bool contentAfterBackdrop = false;
    // The content fades in from clear rather than from where it is.
    bool contentFromClear = true;
    // Closing.
    float backdropOut = 0.25f;
    float contentAlphaOut = 0.25f;
    float moveBack = 0.25f;
    platform::Ease easeBack = platform::Ease::OutQuad;
    // The pressed button: down, then back up.
    float press = 0.1f;
    float pressBack = 0.1f;
    // The closing waits for the press to be back up (and cuts the button's other tweens short).
    bool closeAfterPress = false;
    bool clickSound = true;
};

// The animated windows of the panel family: a dimming backdrop `Window`, the content `Obj` and
// the buttons `Btn`. Every window opens and closes through FamilyShow and FamilyHide with its
// own timing; Show and Hide are the opening and the closing without a button.
class Popup : public BasePanel {
public:
    // The plain opening of Show and Hide: no backdrop fade, the content slides in and out.
    static constexpr WindowTiming PlainTiming{.fadeBackdrop = false,
                                              .backdropIn = 0,
                                              .contentAlphaIn = 0.5f,
                                              .contentMoveIn = 0.5f,
                                              .easeIn = platform::Ease::OutSine,
                                              .contentFromClear = false,
                                              .contentAlphaOut = 0.3f,
                                              .moveBack = 0.3f,
                                              .easeBack = platform::Ease::InSine,
                                              .clickSound = false};

    std::vector<platform::Node*> Btn;
    platform::Vec2 click{0.9f, 0.9f};
    platform::Image* Window = nullptr;
    platform::CanvasGroup* Obj = nullptr;
    float startedPos = 0;
    float _StartedPos = 0;
    platform::CanvasGroup* _Popup = nullptr;

    void Show() override;
    void Hide() override;

protected:
    // The family's opening: activate, remember the content's height, backdrop in, then the
    // content fades in and moves to local y 0.
    void FamilyShow(platform::CanvasGroup& content, float& rememberedY, const WindowTiming& t);
    // The family's closing: button sound, press of button `pressed` (-1: none), fade out, move
    // back, then deactivate and run `done`. `closing` runs as the fade out starts.
    void FamilyHide(platform::CanvasGroup& content, float rememberedY, int pressed,
                    const WindowTiming& t, std::function<void()> done = {},
                    std::function<void()> closing = {});
    // Button `index` of Btn to the pressed scale and back; then `back`.
    void PressButton(int index, const WindowTiming& t, std::function<void()> back = {});
};
