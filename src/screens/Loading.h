#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/sequence/Sequence.h"

namespace platform {
class Node;
class Image;
class CanvasGroup;
}  // namespace platform

class UIManager;

// The overlay that covers every change between the home screen and the board: it fades in,
// fills its bar, runs the change behind it, then fades out onto the page asked for (none: the
// board).
class Loading : public platform::Behaviour {
public:
    // Builds the (inactive) overlay over the canvas, for the home screen `ui`.
    static Loading& Build(platform::Node& canvas, UIManager& ui);

    static constexpr float FadeIn = 0.25f;
    static constexpr float FillTime = 1.5f;
    static constexpr float ActionDelay = 0.3f;
    static constexpr float HoldBeforeFadeOut = 1.0f;
    static constexpr float FadeOut = 0.3f;

    platform::Image* Filled = nullptr;
    platform::CanvasGroup* loading = nullptr;
    UIManager* uiManager = nullptr;

    void show(std::optional<std::string> page, std::function<void()> act);
    void hide(std::optional<std::string> page);
    platform::Sequence SetAction(std::function<void()> act);
};
