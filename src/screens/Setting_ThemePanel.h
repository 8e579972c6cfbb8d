#pragma once

#include <vector>

#include "platform/math/Geometry.h"
#include "ui/BasePanel.h"

namespace platform {
class Node;
}

// The older piece-theme panel of the panel manager: one item per theme and a mark on the chosen.
class Setting_ThemePanel : public BasePanel {
public:
    static constexpr platform::Vec2 MarkPos{233, 0};
    static Setting_ThemePanel& Build(platform::Node& overlay);

    std::vector<platform::Node*> ThemeItem;
    platform::Node* SelectMark = nullptr;

    void Init();
    void UpdateTheme(int index);
    void ClickThemeBtn(int index);

protected:
    void Show() override;
};
