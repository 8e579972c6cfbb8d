/*
 * Builds a hidden popup with a statistics panel, a close button and a reset button, and fills the
 * panel anew at each opening. The popup base does the opening itself, and the panel reads its
 * figures after that. Closing works from the backdrop and from the button, both through the same
 * Close.
 */
#include "screens/StatisticsWindow.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/Setting_StatisticPanel.h"
#include "ui/SettingsText.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"

using namespace platform;

StatisticsWindow& StatisticsWindow::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "StatisticsWindow");
    auto& window = root.addComponent<StatisticsWindow>();
    UiKit::Backdrop(root, root, [&window] { window.Close(); });
    Node& card = UiKit::LightCard(root, "Obj", {0, -60}, {640, 1060});
    window.Attach(nullptr, card.addComponent<CanvasGroup>(), WindowTimings::Statistics);
    UiKit::Ribbon(card, SettingsText::Get("Statistics.Title", "Statistics"), 500);
    window.panel = &Setting_StatisticPanel::Build(card);
    Setting_StatisticPanel& panel = *window.panel;
    Node& close = UiKit::TextButton(card, "CloseBtn", {140, -460}, {240, 92}, "Blue",
                                    SettingsText::Get("Settings.Close", "Close"),
                                    [&window] { window.Close(); });
    Node& reset =
        UiKit::TextButton(card, "ResetBtn", {-140, -460}, {240, 92}, "Red",
                          SettingsText::Get("Statistics.Reset", "Reset"), [&window, &panel] {
                              // The sound and the press come before the data is cleared.
                              window.BtnCklick(1);
                              panel.ResetData();
                          });
    // Close is added first and reset second, so counted from zero reset is button 1, the number
    // its click handler passes on.
    window.AddButton(close);
    window.AddButton(reset);
    root.setActive(false);
    return window;
}

void StatisticsWindow::Show() {
    Popup::Show();
    if (panel) panel->InitStatistics();
}

void StatisticsWindow::BtnCklick(int numb) {
    SoundManager::Instance().playSfx(0);
    PressButton(numb);
}
