#pragma once

#include "ui/BasePanel.h"

// Asks before the player record is reset.
namespace platform {
class Node;
}

class ConfirmPanel : public BasePanel {
public:
    // Builds the (inactive) panel under the overlay.
    static ConfirmPanel& Build(platform::Node& overlay);

    void ClickReset();
    void ClickCancel();
};
