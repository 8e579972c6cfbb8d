/*
 * Runs the callback handed to CloseThen once the popup has hidden.
 */
#include "board/GameOverWindow.h"

void GameOverWindow::Assemble(platform::Image& backdrop, platform::CanvasGroup& content,
                              platform::Node& footer) {
    Attach(&backdrop, content, WindowTimings::GameOver);
    AddButton(footer);
}

void GameOverWindow::CloseThen(std::function<void()> hidden) {
    hidden_ = std::move(hidden);
    Close();
}

void GameOverWindow::Hide() {
    // The callback is moved out and hidden_ cleared, so a later close cannot run it again.
    FamilyHide(0, [hidden = std::move(hidden_)] {
        if (hidden) hidden();
    });
    hidden_ = nullptr;
}
