#include "board/AskPanel.h"

#include "platform/ui/Text.h"
#include "ui/SoundManager.h"

AskPanel::AskPanel() {
    instance = this;
}

AskPanel::~AskPanel() {
    if (instance == this) instance = nullptr;
}

void AskPanel::Show(const Question& question) {
    if (Desc) Desc->setText(question.text);
    if (YesCaption) YesCaption->setText(question.yes);
    onYes_ = question.onYes;
    BasePanel::Show();
}

void AskPanel::ClickYes() {
    SoundManager::Instance().playSfx(0);
    Hide();
    // Taken out first: the step may ask again.
    std::function<void()> step = std::move(onYes_);
    onYes_ = {};
    if (step) step();
}

void AskPanel::ClickNo() {
    SoundManager::Instance().playSfx(0);
    onYes_ = {};
    Hide();
}
