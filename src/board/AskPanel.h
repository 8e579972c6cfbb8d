#pragma once

#include <functional>
#include <string>

#include "ui/BasePanel.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

// Asks before a step that cannot be taken back (giving up, leaving a running game).
class AskPanel : public BasePanel {
public:
    struct Question {
        std::string text;
        std::string yes;  // caption of the button that goes ahead
        std::function<void()> onYes;
    };

    // Builds the (inactive) panel under the overlay.
    static AskPanel& Build(platform::Node& overlay);

    platform::Text* Desc = nullptr;
    platform::Text* YesCaption = nullptr;

    void Show(const Question& question);
    void ClickYes();
    void ClickNo();

private:
    std::function<void()> onYes_;
};
