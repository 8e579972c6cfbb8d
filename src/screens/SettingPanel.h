#pragma once

#include "ui/BasePanel.h"

namespace platform {
class Image;
class Node;
class Button;
}  // namespace platform

enum class SettingType { Sound = 0, Theme = 1, MoveTips = 2 };

// The older settings panel of the panel manager: sound and move-tip switches, the theme icon and
// the ways to the theme and statistics panels.
class SettingPanel : public BasePanel {
public:
    static SettingPanel& Build(platform::Node& overlay);

    platform::Image* ThemeImage = nullptr;
    platform::Node* soundBtn1 = nullptr;  // shown while on
    platform::Node* soundBtn2 = nullptr;  // shown while off
    platform::Node* moveTipsBtn1 = nullptr;
    platform::Node* moveTipsBtn2 = nullptr;
    platform::Button* OkBtn = nullptr;

    void Init();
    void UpdateUIAll();
    void UpdateUI(SettingType type);
    void ClickSoundOpen(bool isOpen);
    void ClickMoveTipsOpen(bool isOpen);
    void ClickThemes();
    void ClickStatisticsBtn();
    void ClickRuleBtn();

protected:
    void Show() override;
};
