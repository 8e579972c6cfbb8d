/*
 * Offers the piece themes as a column of tiles and marks the one in force. Build makes the tiles
 * once, in theme order, and registers the panel with PanelUIMng when there is one. Showing it
 * moves the mark to the theme held in GameData, while a click moves the mark, hands the theme to
 * Settings and then has SettingPanel refresh.
 */
#include "screens/Setting_ThemePanel.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "screens/SettingPanel.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "state/Settings.h"
#include "ui/PanelUIMng.h"
#include "ui/SettingsText.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"

using namespace platform;

Setting_ThemePanel& Setting_ThemePanel::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "Setting_ThemePanel");
    auto& panel = root.addComponent<Setting_ThemePanel>();
    UiKit::Backdrop(root, root, [&panel] { panel.Close(); });
    Node& card = UiKit::LightCard(root, "Content", {0, 0}, {600, 880});
    UiKit::Ribbon(card, SettingsText::Get("Theme.Pieces", "Pieces"), 410);
    const std::string names[] = {
        SettingsText::Get("Theme.Classic", "Classic"), SettingsText::Get("Theme.Wood", "Wood"),
        SettingsText::Get("Theme.Neon", "Neon"), SettingsText::Get("Theme.Standing", "Standing")};
    // Themes count from 1 and ThemeItem from 0, so theme 3 is ThemeItem[2]. The tiles step down by
    // 160, theme 1 at y 300 and theme 3 at -20, which leaves a gap of 10 between tiles 150 high.
    // ThemeCount must not exceed the four captions in names.
    for (int theme = 1; theme <= Config::ThemeCount; ++theme) {
        Node& item = UiKit::Box(card, "ThemeItem" + std::to_string(theme),
                                {0, 300 - (theme - 1) * 160.0f}, {520, 150});
        auto& tile = item.addComponent<RoundedRect>();
        tile.setRadii(20);
        tile.color = Color{0.90f, 0.92f, 0.96f, 1};
        UiKit::MakeButton(item, [&panel, theme] {
            SoundManager::Instance().playSfx(0);
            panel.ClickThemeBtn(theme);
        });
        Node& icon = UiKit::Box(item, "Icon", {-180, 0}, {130, 130});
        UiKit::Picture(icon, "Textures/Game", "Theme_s_" + std::to_string(theme) + "@2x");
        Node& label = UiKit::Box(item, "Caption", {20, 0}, {260, 50});
        UiKit::Label(label, names[theme - 1], 30, UiKit::Ink, true).align = Text::Align::Left;
        panel.ThemeItem.push_back(&item);
    }
    Node& mark = UiKit::Box(*panel.ThemeItem[0], "SelectMark", MarkPos, {64, 64});
    UiKit::Picture(mark, UiKit::Icons, "Icon_Check").color = Color{0.20f, 0.62f, 0.30f, 1};
    panel.SelectMark = &mark;
    UiKit::TextButton(card, "ThemeOkBtn", {0, -360}, {260, 92}, "Green",
                      SettingsText::Get("Settings.OK", "OK"), [&panel] {
                          SoundManager::Instance().playSfx(0);
                          panel.Close();
                      });
    if (PanelUIMng* manager = PanelUIMng::Instance())
        manager->RegisterPanel(PanelType::ThemePanel, panel);
    root.setActive(false);
    return panel;
}

void Setting_ThemePanel::Show() {
    BasePanel::Show();
    Init();
}

// Marks the theme in force; showing the panel changes no theme.
void Setting_ThemePanel::Init() {
    UpdateTheme(GameData::Instance().Theme);
}

void Setting_ThemePanel::UpdateTheme(int index) {
    // An index without a tile leaves the mark where it is.
    if (index < 1 || index > static_cast<int>(ThemeItem.size()) || !SelectMark) return;
    SelectMark->setParent(*ThemeItem[index - 1]);
    // The position counts from the parent, so it is set again after the move to put the mark at
    // the same spot on each tile.
    SelectMark->anchoredPosition = MarkPos;
}

void Setting_ThemePanel::ClickThemeBtn(int index) {
    if (index < 1 || index > static_cast<int>(ThemeItem.size())) return;
    UpdateTheme(index);
    // The theme is set before SettingPanel is told, so a refresh that reads it finds the new one.
    // The cast gives null for a missing panel or one of another type, and the refresh is then
    // skipped.
    Settings::SetTheme(index);
    if (PanelUIMng* manager = PanelUIMng::Instance())
        if (auto* settings =
                dynamic_cast<SettingPanel*>(manager->GetPanel(PanelType::SettingPanel)))
            settings->UpdateUI(SettingType::Theme);
}
