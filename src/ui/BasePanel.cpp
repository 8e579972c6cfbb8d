/*
 * Shows and hides a panel by switching its node's active state.
 */
#include "ui/BasePanel.h"

#include "platform/scene/Node.h"

void BasePanel::Show() {
    node().setActive(true);
}

void BasePanel::Hide() {
    node().setActive(false);
}
