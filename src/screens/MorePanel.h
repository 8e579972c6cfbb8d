#pragma once

#include "screens/BasePanel.h"

namespace platform {
class Node;
}

// A sheet that slides up from the bottom edge with a few more choices.
class MorePanel : public BasePanel {
public:
    static constexpr float HiddenY = -150;
    static constexpr float ShownY = 225;

    platform::Node* rectTransform = nullptr;

    void Show(const std::any& arg) override;
    void Hide() override;
    void ClickClose();
};
