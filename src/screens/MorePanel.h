#pragma once

#include "ui/BasePanel.h"

namespace platform {
class Node;
}

class RulesWindow;

// A sheet that slides up from the bottom edge with a few more choices.
class MorePanel : public BasePanel {
public:
    // Builds the (inactive) sheet under the overlay; its Rules button opens `rules`.
    static MorePanel& Build(platform::Node& overlay, RulesWindow& rules);

    static constexpr float Height = 550;
    static constexpr float ShownY = Height / 2;
    static constexpr float HiddenY = -Height / 2;

    platform::Node* rectTransform = nullptr;
    // One place: Resign while a game runs, Result once it has ended.
    platform::Node* resignBtn = nullptr;
    platform::Node* resultBtn = nullptr;

    void ClickClose();

protected:
    void Show() override;
    void Hide() override;
};
