#pragma once

#include "ui/BasePanel.h"

namespace platform {
class Node;
}

// A spinner panel: its icon turns a full circle every second, on real time, while shown.
class LoadingPanel : public BasePanel {
public:
    // Builds the (inactive) panel under the panels.
    static LoadingPanel& Build(platform::Node& panels);

    static constexpr float TurnTime = 1.0f;

    platform::Node* LoadingIcon = nullptr;

    void Register() override;

protected:
    void Show() override;
    void Hide() override;
};
