/*
 * Turns changes of the enabled flag and of the node's activity into alternating onEnable and
 * onDisable calls; enableNotified_ holds the last one delivered, so repeated syncEnabled() calls
 * do nothing.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Node.h"

namespace platform {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) syncEnabled();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy();
}

void Component::syncEnabled() {
    bool want = isActiveAndEnabled() && !node_->destroyed();
    if (want == enableNotified_) return;
    // Stored before the hook runs, so a hook that calls setEnabled() compares against the new
    // state.
    enableNotified_ = want;
    if (want)
        onEnable();
    else
        onDisable();
}

// An onDisable is owed only if onEnable was delivered last.
void Component::notifyDestroy() {
    if (enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
    onDestroy();
}

}  // namespace platform
