/*
 * Shows a question with a yes and a no button and keeps the step to run until one is chosen. Show
 * fills in the texts, stores the step and opens the panel; yes closes the panel and then runs the
 * step, while no drops it. A tap on the backdrop counts as no.
 */
#include "board/AskPanel.h"

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

void AskPanel::Show(const Question& question) {
    if (Desc) Desc->setText(question.text);
    if (YesCaption) YesCaption->setText(question.yes);
    onYes_ = question.onYes;
    Open();
}

void AskPanel::ClickYes() {
    SoundManager::Instance().playSfx(0);
    Close();
    // Taken out first: the step may ask again.
    std::function<void()> step = std::move(onYes_);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly before
    // the step can call Show again.
    onYes_ = {};
    if (step) step();
}

void AskPanel::ClickNo() {
    SoundManager::Instance().playSfx(0);
    onYes_ = {};
    Close();
}

AskPanel& AskPanel::Build(platform::Node& overlay) {
    using platform::Node;
    Node& root = UiKit::Fill(overlay, "AskPanel");
    auto& ask = root.addComponent<AskPanel>();
    UiKit::Backdrop(root, root, [&ask] { ask.ClickNo(); });
    Node& card = UiKit::LightCard(root, "Content", {0, 0}, {560, 360});
    ask.Desc = &UiKit::Paragraph(card, "Desc", {0, 50}, {480, 160}, "", 30);
    Node& yes = UiKit::TextButton(card, "YesBtn", {-130, -110}, {230, 92}, "Red", "",
                                  [&ask] { ask.ClickYes(); });
    ask.YesCaption = yes.find("Caption")->getComponent<platform::Text>();
    UiKit::TextButton(card, "NoBtn", {130, -110}, {230, 92}, "Grey",
                      UiText::Caption("Confirm.Cancel", "Cancel"), [&ask] { ask.ClickNo(); });
    root.setActive(false);
    return ask;
}
