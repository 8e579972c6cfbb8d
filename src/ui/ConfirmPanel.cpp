/*
 * Shows a question with two buttons and holds the asker's action until one is clicked. Show stores
 * the text and action before opening, ClickReset runs the action, and ClickCancel drops it.
 */
#include "ui/ConfirmPanel.h"

#include <utility>

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

void ConfirmPanel::Show(const Question& question) {
    if (text_) text_->setText(question.text);
    action_ = question.action;
    Open();
}

// A question without an action is allowed: the empty function is skipped and the panel just
// closes.
void ConfirmPanel::ClickReset() {
    SoundManager::Instance().playSfx(0);
    // Taken first: the action may ask again.
    if (std::function<void()> action = std::move(action_)) action();
    Close();
}

void ConfirmPanel::ClickCancel() {
    SoundManager::Instance().playSfx(0);
    // Clearing the action also releases whatever it captured, instead of holding it until the next
    // question.
    action_ = nullptr;
    Close();
}

ConfirmPanel& ConfirmPanel::Build(platform::Node& overlay) {
    using platform::Node;
    Node& root = UiKit::Fill(overlay, "ConfirmPanel");
    auto& confirm = root.addComponent<ConfirmPanel>();
    // The backdrop's callback goes through ClickCancel rather than Close, so the pending action is
    // dropped there too.
    UiKit::Backdrop(root, root, [&confirm] { confirm.ClickCancel(); });
    Node& card = UiKit::LightCard(root, "Content", {0, 0}, {560, 360});
    confirm.text_ = &UiKit::Paragraph(card, "Desc", {0, 50}, {480, 160}, "", 30);
    UiKit::TextButton(card, "ConfirmResetBtn", {-130, -110}, {230, 92}, "Red",
                      UiText::Caption("Confirm.Reset", "Reset"),
                      [&confirm] { confirm.ClickReset(); });
    UiKit::TextButton(card, "CancelBtn", {130, -110}, {230, 92}, "Grey",
                      UiText::Caption("Confirm.Cancel", "Cancel"),
                      [&confirm] { confirm.ClickCancel(); });
    root.setActive(false);
    return confirm;
}
