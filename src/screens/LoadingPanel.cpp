/*
 * Shows a spinner by turning one icon with an endless tween. Show starts the turn and Hide kills
 * it, so it does not run on behind a hidden panel.
 */
#include "screens/LoadingPanel.h"

#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "ui/PanelUIMng.h"
#include "ui/UiKit.h"

using namespace platform;

LoadingPanel& LoadingPanel::Build(Node& panels) {
    Node& root = UiKit::Fill(panels, "LoadingPanel");
    auto& panel = root.addComponent<LoadingPanel>();
    UiKit::Backdrop(root);
    Node& icon = UiKit::Box(root, "LoadingIcon", {0, 0}, {120, 120});
    UiKit::Picture(icon, UiKit::Widgets, "Spinner");
    panel.LoadingIcon = &icon;
    root.setActive(false);
    return panel;
}

void LoadingPanel::Show() {
    BasePanel::Show();
    if (!LoadingIcon) return;
    // Without this, a second Show with no Hide between would put two endless turns on one icon.
    tween::kill(*LoadingIcon);
    // The target is relative: from 90 degrees it turns to -270, which looks the same, so the
    // restart of each loop shows no jump.
    tween::rotate(*LoadingIcon, LoadingIcon->localRotation - 360, TurnTime, RotateMode::Beyond360)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Restart)
        .setUnscaled();
}

void LoadingPanel::Hide() {
    if (LoadingIcon) tween::kill(*LoadingIcon);
    BasePanel::Hide();
}

void LoadingPanel::Register() {
    Log::info("register : LoadingPanel");
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->PanelOpen(this, false);
}
