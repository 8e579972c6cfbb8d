#pragma once

#include <functional>
#include <string>

#include "ui/BasePanel.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

// Asks before something that cannot be taken back; the confirming button runs the asker's action.
class ConfirmPanel : public BasePanel {
public:
    struct Question {
        std::string text;
        std::function<void()> action;
    };

    // Builds the (inactive) panel under the overlay.
    static ConfirmPanel& Build(platform::Node& overlay);

    void Show(const Question& question);
    // The confirming button: the action, then the panel closes.
    void ClickReset();
    void ClickCancel();

private:
    platform::Text* text_ = nullptr;
    std::function<void()> action_;
};
