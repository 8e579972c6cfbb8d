#pragma once

#include <functional>
#include <vector>

#include "platform/math/Geometry.h"
#include "ui/BasePanel.h"
#include "ui/WindowTiming.h"

namespace platform {
class Node;
class Image;
class CanvasGroup;
}  // namespace platform

// The animated windows of the panel family: a dimming backdrop, the content that fades and
// moves, and the buttons pressed as it closes. The builder attaches them once, with the
// window's row of WindowTimings; Show and Hide are then the family's opening and its closing
// with button 0 pressed.
class Popup : public BasePanel {
public:
    static constexpr platform::Vec2 PressedScale{0.9f, 0.9f};

    // For looking only: the backdrop (null when the window keeps the one under it), the content,
    // button `index` (null past the last).
    const platform::Image* Backdrop() const { return backdrop_; }
    const platform::CanvasGroup* Content() const { return content_; }
    const platform::Node* Button(int index) const;

protected:
    void Attach(platform::Image* backdrop, platform::CanvasGroup& content,
                const WindowTiming& timing);
    // The next button the closing may press, by index in the order added.
    void AddButton(platform::Node& button);
    const WindowTiming& Timing() const { return *timing_; }

    void Show() override;
    void Hide() override { FamilyHide(0); }
    // The closing: button sound, press of button `pressed` (-1: none), fade out, move back,
    // then deactivate and run `done`. `closing` runs as the fade out starts.
    void FamilyHide(int pressed, std::function<void()> done = {},
                    std::function<void()> closing = {});
    // Button `index` to the pressed scale and back; then `back`.
    void PressButton(int index, std::function<void()> back = {});

private:
    platform::Image* backdrop_ = nullptr;
    platform::CanvasGroup* content_ = nullptr;
    std::vector<platform::Node*> buttons_;
    const WindowTiming* timing_ = &WindowTimings::Usual;
    // Where the content rests while closed, taken at each opening.
    float restY_ = 0;
};
