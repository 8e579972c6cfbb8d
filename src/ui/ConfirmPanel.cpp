/*
 * Asks for confirmation and then either resets the player record or just closes. Build wires the
 * controls to ClickReset and ClickCancel, and both of these play the button sound and hide the
 * panel.
 */
#include "ui/ConfirmPanel.h"

#include "platform/base/PreferenceStore.h"
#include "platform/scene/Node.h"
#include "state/PlayerData.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

void ConfirmPanel::ClickReset() {
    SoundManager::Instance().playSfx(0);
    PlayerData& record = PlayerData::Instance();
    record.ResetData();
    // Written at once: a reset must not come back after a crash.
    record.Save();
    // Follows the record's own Save, so that the store is saved after the reset record has been
    // handed over.
    platform::PreferenceStore::instance().save();
    Hide();
}

void ConfirmPanel::ClickCancel() {
    SoundManager::Instance().playSfx(0);
    Hide();
}

ConfirmPanel& ConfirmPanel::Build(platform::Node& overlay) {
    using platform::Node;
    Node& root = UiKit::Fill(overlay, "ConfirmPanel");
    auto& confirm = root.addComponent<ConfirmPanel>();
    // Pressing outside the card counts as Cancel, sound included, and leaves the record alone.
    UiKit::Backdrop(root, root, [&confirm] { confirm.ClickCancel(); });
    Node& card = UiKit::LightCard(root, "Content", {0, 0}, {560, 360});
    UiKit::Paragraph(card, "Desc", {0, 50}, {480, 160},
                     UiText::Caption("Confirm.Text", "Reset all statistics?"), 30);
    UiKit::TextButton(card, "ConfirmResetBtn", {-130, -110}, {230, 92}, "Red",
                      UiText::Caption("Confirm.Reset", "Reset"),
                      [&confirm] { confirm.ClickReset(); });
    UiKit::TextButton(card, "CancelBtn", {130, -110}, {230, 92}, "Grey",
                      UiText::Caption("Confirm.Cancel", "Cancel"),
                      [&confirm] { confirm.ClickCancel(); });
    // Starts hidden; Show on the base class brings it up.
    root.setActive(false);
    return confirm;
}
