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

    static AskPanel* Instance() { return instance; }
    // Builds the (inactive) panel under the overlay.
    static AskPanel& Build(platform::Node& overlay);

    platform::Text* Desc = nullptr;
    platform::Text* YesCaption = nullptr;

    AskPanel();
    ~AskPanel() override;

    void Show(const Question& question);
    void ClickYes();
    void ClickNo();

private:
    // Shown only with what it shows: the bare base form stays out of reach.
    using BasePanel::Show;
    std::function<void()> onYes_;

    static inline AskPanel* instance = nullptr;
};
