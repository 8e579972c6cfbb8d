/*
 * Wraps the statistics panel in a modal card and adds close and reset buttons. Build creates
 * everything once and leaves it inactive. Each show starts the opening animation and then has the
 * panel fill in its figures again. Reset plays the button feedback and passes the work to the
 * panel, while the window stays open.
 */
#include "screens/StatisticsWindow.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/Setting_StatisticPanel.h"
#include "ui/SettingsText.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"

using namespace platform;

const WindowTiming StatisticsWindow::Timing{.backdropIn = 0, .press = 0.2f, .pressBack = 0.2f};

StatisticsWindow::StatisticsWindow() {
    instance = this;
}

StatisticsWindow::~StatisticsWindow() {
    // Another window may have registered since, and its pointer must not be cleared.
    if (instance == this) instance = nullptr;
}

StatisticsWindow& StatisticsWindow::Build(Node& overlay) {
    Node& root = UiKit::Fill(overlay, "StatisticsWindow");
    auto& window = root.addComponent<StatisticsWindow>();
    UiKit::Backdrop(root, root, [&window] { window.hide(); });
    Node& card = UiKit::LightCard(root, "Obj", {0, -60}, {640, 1060});
    window.Obj = &card.addComponent<CanvasGroup>();
    UiKit::Ribbon(card, SettingsText::Get("Statistics.Title", "Statistics"), 500);
    // The panel is built before the buttons because the reset handler captures it.
    window.panel = &Setting_StatisticPanel::Build(card);
    Setting_StatisticPanel& panel = *window.panel;
    Node& close = UiKit::TextButton(card, "CloseBtn", {140, -460}, {240, 92}, "Blue",
                                    SettingsText::Get("Settings.Close", "Close"),
                                    [&window] { window.hide(); });
    Node& reset =
        UiKit::TextButton(card, "ResetBtn", {-140, -460}, {240, 92}, "Red",
                          SettingsText::Get("Statistics.Reset", "Reset"), [&window, &panel] {
                              // 1 is the reset button's position in Btn, so it must follow the
                              // order set below.
                              window.BtnCklick(1);
                              panel.ResetData();
                          });
    window.Btn = {&close, &reset};
    root.setActive(false);
    return window;
}

void StatisticsWindow::show() {
    if (!Obj) return;
    FamilyShow(*Obj, startedPos, Timing);
    // The figures may have changed since the last showing, so they are read again each time.
    if (panel) panel->InitStatistics();
}

void StatisticsWindow::hide() {
    if (Obj) FamilyHide(*Obj, startedPos, 0, Timing);
}

void StatisticsWindow::BtnCklick(int numb) {
    SoundManager::Instance().playSfx(0);
    // Plays the press with this window's own timing.
    PressButton(numb, Timing);
}
