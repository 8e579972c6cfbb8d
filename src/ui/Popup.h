#pragma once

#include <functional>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Ease.h"

namespace platform {
class Node;
class Image;
class CanvasGroup;
}  // namespace platform

// The timings of one window's opening and closing (the window family's pattern).
struct WindowTiming {
    float backdropIn = 0.4f;
    float contentAlphaIn = 0.4f;
    float contentMoveIn = 0.5f;
    platform::Ease easeIn = platform::Ease::OutCirc;
    float moveBack = 0.25f;
    platform::Ease easeBack = platform::Ease::OutQuad;
    float press = 0.1f;  // each way of a button's press on hide
};

// Base of the windows: a dimming backdrop `Window`, the content `Obj` and the buttons `Btn`.
class Popup : public platform::Behaviour {
public:
    std::vector<platform::Node*> Btn;
    platform::Vec2 click{0.9f, 0.9f};
    platform::Image* Window = nullptr;
    platform::CanvasGroup* Obj = nullptr;
    float startedPos = 0;
    float _StartedPos = 0;
    platform::CanvasGroup* _Popup = nullptr;

    virtual void Show();
    virtual void Hide();

protected:
    // The family's opening: activate, remember the content's height, backdrop in, then the
    // content fades in and moves to local y 0.
    void FamilyShow(platform::CanvasGroup& content, float& rememberedY, const WindowTiming& t);
    // The family's closing: button sound, press of button `pressed`, fade out, move back, then
    // deactivate and run `done`.
    void FamilyHide(platform::CanvasGroup& content, float rememberedY, int pressed,
                    const WindowTiming& t, std::function<void()> done = {});
    // Button `index` of Btn to the pressed scale and back, `seconds` each way.
    void PressButton(int index, float seconds);
};
