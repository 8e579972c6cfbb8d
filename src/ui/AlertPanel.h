#pragma once

#include <string>

#include "ui/BasePanel.h"

namespace platform {
class Text;
}

// A short message with an OK button.
class AlertPanel : public BasePanel {
public:
    platform::Text* Desc = nullptr;

    using BasePanel::Show;  // keeps the current text
    void Show(const std::string& message);
};
