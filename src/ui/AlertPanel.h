#pragma once

#include <string>

#include "ui/BasePanel.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

// A short message with an OK button.
class AlertPanel : public BasePanel {
public:
    platform::Text* Desc = nullptr;

    // Builds the (inactive) panel under the overlay.
    static AlertPanel& Build(platform::Node& overlay);

    void Show(const std::string& message);
};
