#include "board/AskPanel.h"

#include "platform/base/Log.h"
#include "platform/ui/Text.h"
#include "ui/SoundManager.h"

AskPanel::AskPanel() {
    instance = this;
}

AskPanel::~AskPanel() {
    if (instance == this) instance = nullptr;
}

void AskPanel::Show(const std::any& arg) {
    const Question* question = std::any_cast<Question>(&arg);
    if (!question) {
        platform::Log::error("AskPanel.Show needs the question");
        return;
    }
    if (Desc) Desc->setText(question->text);
    if (YesCaption) YesCaption->setText(question->yes);
    onYes_ = question->onYes;
    BasePanel::Show(arg);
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
