/*
 * Opens and closes a window with tweens timed by the WindowTiming row given to Attach. Show brings
 * in the backdrop and the content and saves the content's height in restY_; FamilyHide presses a
 * button, fades both out, moves the content back to that height and only then deactivates the
 * node. Without content, Show merely activates the node and FamilyHide closes at once.
 */
#include "ui/Popup.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/SoundManager.h"

using namespace platform;

const Node* Popup::Button(int index) const {
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

void Popup::Attach(Image* backdrop, CanvasGroup& content, const WindowTiming& timing) {
    backdrop_ = backdrop;
    content_ = &content;
    timing_ = &timing;
}

void Popup::AddButton(Node& button) {
    buttons_.push_back(&button);
}

// Activate, remember the content's height, backdrop in, then the content fades in and moves
// to local y 0.
void Popup::Show() {
    node().setActive(true);
    if (!content_) return;
    CanvasGroup& content = *content_;
    const WindowTiming& t = *timing_;
    Node& box = content.node();
    tween::kill(box);
    restY_ = box.localPosition().y;
    if (t.contentFromClear) content.alpha = 0;
    // The timing is copied into the lambda because it may run later, when the backdrop's tween
    // completes.
    auto contentIn = [&content, &box, t](float delay) {
        tween::fade(content, 1, t.contentAlphaIn).setDelay(delay);
        tween::localMoveY(box, 0, t.contentMoveIn).setDelay(delay).setEase(t.easeIn);
    };
    if (backdrop_ && t.fadeBackdrop) {
        tween::kill(backdrop_->node());
        backdrop_->setAlpha(0);
        Tween backdrop = tween::fade(*backdrop_, 1, t.backdropIn);
        if (t.contentAfterBackdrop) {
            backdrop.onComplete([contentIn] { contentIn(0); });
            return;
        }
    }
    // The wait depends on fadeBackdrop alone: a window without a backdrop of its own still waits
    // backdropIn before its content appears.
    contentIn(t.fadeBackdrop ? t.backdropIn : 0);
}

void Popup::FamilyHide(int pressed, std::function<void()> done, std::function<void()> closing) {
    if (!content_) {
        BasePanel::Hide();
        if (done) done();
        return;
    }
    const WindowTiming& t = *timing_;
    if (t.clickSound) SoundManager::Instance().playSfx(0);
    // The resting height is copied now, as the closing may start only after the button press.
    auto close = [this, t, rest = restY_, done = std::move(done),
                  closing = std::move(closing)]() mutable {
        Node& box = content_->node();
        tween::kill(box);
        if (backdrop_ && t.fadeBackdrop) tween::fade(*backdrop_, 0, t.backdropOut);
        tween::fade(*content_, 0, t.contentAlphaOut);
        tween::localMoveY(box, rest, t.moveBack)
            .setEase(t.easeBack)
            .onComplete([this, done = std::move(done)] {
                node().setActive(false);
                if (done) done();
            });
        if (closing) closing();
    };
    if (!t.closeAfterPress) {
        PressButton(pressed);
        return close();
    }
    Node* button =
        pressed >= 0 && pressed < static_cast<int>(buttons_.size()) ? buttons_[pressed] : nullptr;
    // PressButton ignores an index without a button and never runs its callback, so with -1 the
    // closing has to be started here or the window would stay open.
    if (!button) return close();
    tween::kill(*button);
    PressButton(pressed, std::move(close));
}

void Popup::PressButton(int index, std::function<void()> back) {
    if (index < 0 || index >= static_cast<int>(buttons_.size()) || !buttons_[index]) return;
    Node& button = *buttons_[index];
    tween::scale(button, PressedScale, timing_->press)
        .onComplete([&button, seconds = timing_->pressBack, back = std::move(back)]() mutable {
            // The callback waits for the scale back to full size, not just for the press down.
            Tween up = tween::scale(button, Vec2{1, 1}, seconds);
            if (back) up.onComplete(std::move(back));
        });
}
