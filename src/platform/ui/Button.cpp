#include "platform/ui/Button.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Button::click() {
    // Handlers may add or clear handlers; run a copy.
    auto handlers = handlers_;
    for (auto& h : handlers) h();
}

bool Button::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Node* n = &node(); n; n = n->parent())
        if (const CanvasGroup* g = n->group(); g && !g->interactable) return false;
    return true;
}

bool Button::onPointerClick(const PointerEvent&) {
    // A disabled button still swallows the click, so nothing behind it reacts.
    if (isInteractable()) click();
    return true;
}

}  // namespace platform
