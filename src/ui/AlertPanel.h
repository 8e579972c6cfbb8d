#pragma once

#include "ui/BasePanel.h"

namespace platform {
class Text;
}

// A short message with an OK button.
class AlertPanel : public BasePanel {
public:
    platform::Text* Desc = nullptr;

    // arg: the message (std::string); anything else keeps the current text.
    void Show(const std::any& arg) override;
};
