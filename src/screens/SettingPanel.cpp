/*
 * Builds a settings card with two switches, a theme picture, buttons to other panels and an OK
 * button. A click on a switch stores the new value through Settings and then redraws that switch
 * from GameData, so the picture follows the stored state and not the click. Show redraws all of
 * them, as the values may have changed while the panel was closed. The other panels are reached
 * through the panel manager, by their type.
 */
#include "screens/SettingPanel.h"

#include "Util/UtilTool.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/Settings.h"
#include "ui/PanelUIMng.h"
#include "ui/SettingsText.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"

using namespace platform;

namespace {

// A row with a caption and a switch drawn as two buttons, one per state.
void switchRow(Node& card, const std::string& name, float y, const std::string& caption, Node*& on,
               Node*& off, std::function<void(bool)> set) {
    Node& row = UiKit::Box(card, name + "Row", {0, y}, {520, 90});
    Node& label = UiKit::Box(row, "Caption", {-70, 0}, {360, 50});
    // The caption spans -250 to 110 and the switch 140 to 260, which keeps both inside the row's
    // 520.
    UiKit::Label(label, caption, 30, UiKit::Ink, true).align = Text::Align::Left;
    // Both buttons are made at the same spot and UpdateUI later shows one of them. The on and off
    // parameters are references to the panel's own pointers, so this loop also fills the fields
    // that UpdateUI needs.
    for (bool state : {true, false}) {
        Node& toggle = UiKit::Box(row, name + (state ? "OnBtn" : "OffBtn"), {200, 0}, {120, 66});
        UiKit::Picture(toggle, UiKit::Widgets, state ? "Toggle_On" : "Toggle_Off", true);
        // Each button shows the present state and asks for the opposite: a click on the "on"
        // picture calls set(false). The callback is copied, as the parameter ends with this
        // function while the button lives on.
        UiKit::MakeButton(toggle, [set, state] {
            set(!state);
            SoundManager::Instance().playSfx(0);
        });
        (state ? on : off) = &toggle;
    }
}

}  // namespace

SettingPanel& SettingPanel::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "SettingPanel");
    auto& panel = root.addComponent<SettingPanel>();
    UiKit::Backdrop(root, root, [&panel] { panel.Close(); });
    Node& card = UiKit::LightCard(root, "Content", {0, 0}, {600, 760});
    UiKit::Ribbon(card, SettingsText::Get("Settings.Title", "Settings"), 350);
    switchRow(card, "Sound", 230, SettingsText::Get("Settings.Sound", "Sound"), panel.soundBtn1,
              panel.soundBtn2, [&panel](bool on) { panel.ClickSoundOpen(on); });
    switchRow(card, "MoveTips", 130, SettingsText::Get("Settings.MoveTips", "Move Tips"),
              panel.moveTipsBtn1, panel.moveTipsBtn2,
              [&panel](bool on) { panel.ClickMoveTipsOpen(on); });
    Node& theme = UiKit::Box(card, "PanelThemesBtn", {-160, -40}, {130, 130});
    // The picture itself is chosen in UpdateUI from the current theme, not here.
    panel.ThemeImage = &UiKit::Picture(theme, UiKit::Widgets, "");
    UiKit::MakeButton(theme, [&panel] {
        SoundManager::Instance().playSfx(0);
        panel.ClickThemes();
    });
    UiKit::IconButton(card, "PanelStatisticsBtn", {0, -30}, "Purple", "Icon_Statistics", "",
                      [&panel] {
                          SoundManager::Instance().playSfx(0);
                          panel.ClickStatisticsBtn();
                      });
    UiKit::IconButton(card, "PanelRulesBtn", {160, -30}, "Orange", "Icon_Menu", "", [&panel] {
        SoundManager::Instance().playSfx(0);
        panel.ClickRuleBtn();
    });
    // The x values repeat those of the three buttons above, so each caption stands under its own
    // button; move them together.
    const std::pair<float, std::string> captions[] = {
        {-160, SettingsText::Get("Theme.Pieces", "Pieces")},
        {0, SettingsText::Get("Statistics.Title", "Statistics")},
        {160, SettingsText::Get("Settings.Rules", "Rules")}};
    for (const auto& [x, caption] : captions) {
        Node& label = UiKit::Box(card, "Caption", {x, -130}, {160, 36});
        UiKit::Label(label, caption, 24, UiKit::Ink, true);
    }
    Node& ok = UiKit::TextButton(card, "SettingOkBtn", {0, -270}, {260, 92}, "Green",
                                 SettingsText::Get("Settings.OK", "OK"), [&panel] {
                                     SoundManager::Instance().playSfx(0);
                                     panel.Close();
                                 });
    // Kept so that Init can put the button back in the middle.
    panel.OkBtn = ok.getComponent<Button>();
    // The manager can open the panel by type only after this; without a manager it is still built,
    // just not registered.
    if (PanelUIMng* manager = PanelUIMng::Instance())
        manager->RegisterPanel(PanelType::SettingPanel, panel);
    root.setActive(false);
    return panel;
}

void SettingPanel::Show() {
    BasePanel::Show();
    Init();
}

// Runs at each Show and not once, so it must stay harmless when repeated.
void SettingPanel::Init() {
    UpdateUIAll();
    if (OkBtn) OkBtn->node().anchoredPosition.x = 0;
}

void SettingPanel::UpdateUIAll() {
    UpdateUI(SettingType::Sound);
    UpdateUI(SettingType::Theme);
    UpdateUI(SettingType::MoveTips);
}

// Redraws one setting from GameData and changes no value. The nodes and the picture must have been
// filled by Build, as they are used without a check.
void SettingPanel::UpdateUI(SettingType type) {
    const GameData& data = GameData::Instance();
    switch (type) {
        case SettingType::Sound:
            soundBtn1->setActive(data.SoundOn);
            soundBtn2->setActive(!data.SoundOn);
            break;
        case SettingType::MoveTips:
            moveTipsBtn1->setActive(data.MoveTips);
            moveTipsBtn2->setActive(!data.MoveTips);
            break;
        case SettingType::Theme:
            // The theme number is part of the sprite's name: theme 2 asks for "Theme_s_2@2x".
            ThemeImage->setSprite(
                UtilTool::GetSprite("ThemeIcon", "Theme_s_" + std::to_string(data.Theme) + "@2x"));
            break;
    }
}

// The switches store their value too: a setting changed here must survive a restart.
void SettingPanel::ClickSoundOpen(bool isOpen) {
    // Stored first, since UpdateUI takes no value but reads it back from GameData.
    Settings::SetSound(isOpen);
    UpdateUI(SettingType::Sound);
}

// Works like the sound switch: store, then redraw from the stored value.
void SettingPanel::ClickMoveTipsOpen(bool isOpen) {
    Settings::SetMoveTips(isOpen);
    UpdateUI(SettingType::MoveTips);
}

// This and the next two only ask the manager to show a panel; they do not close this one, and
// without a manager a click does nothing.
void SettingPanel::ClickThemes() {
    if (PanelUIMng* manager = PanelUIMng::Instance()) manager->Show(PanelType::ThemePanel);
}

void SettingPanel::ClickStatisticsBtn() {
    if (PanelUIMng* manager = PanelUIMng::Instance()) manager->Show(PanelType::StatisticPanel);
}

void SettingPanel::ClickRuleBtn() {
    if (PanelUIMng* manager = PanelUIMng::Instance()) manager->Show(PanelType::RulesPanel);
}
