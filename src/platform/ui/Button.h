#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

// Runs its click handlers when the pointer is pressed and released on the node (or on a
// descendant that does not take the click itself) without dragging. Ignores clicks while not
// interactable, itself or through a CanvasGroup above. Needs a touchable graphic on the node or
// below it to be hit. Press feedback (scale to 0.9 and back) is the screen's choice, by tween.
class Button : public Component {
public:
    bool interactable = true;

    void addListener(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void removeAllListeners() { handlers_.clear(); }
    // Runs the handlers as a click would (also when not interactable: a direct call).
    void click();
    bool isInteractable() const;

    bool onPointerClick(const PointerEvent& event) override;

private:
    std::vector<std::function<void()>> handlers_;
};

}  // namespace platform
