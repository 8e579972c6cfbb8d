/*
 * Runs the opening and closing animations of a window as tweens on its backdrop, content and
 * pressed button. Show and Hide use the plain timing on `_Popup`, or just switch the node when
 * there is none. FamilyShow stores the content's height, which the caller passes back to
 * FamilyHide as the place to return to.
 */
#include "ui/Popup.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/SoundManager.h"

using namespace platform;

void Popup::Show() {
    if (!_Popup) return node().setActive(true);
    FamilyShow(*_Popup, _StartedPos, PlainTiming);
}

void Popup::Hide() {
    if (!_Popup) return node().setActive(false);
    FamilyHide(*_Popup, _StartedPos, -1, PlainTiming);
}

void Popup::FamilyShow(CanvasGroup& content, float& rememberedY, const WindowTiming& t) {
    node().setActive(true);
    Node& box = content.node();
    // A tween still running would go on moving the box after its height is read and fight the new
    // ones.
    tween::kill(box);
    rememberedY = box.localPosition().y;
    if (t.contentFromClear) content.alpha = 0;
    // `t` is captured by value because the backdrop's completion can run this after FamilyShow has
    // returned.
    auto contentIn = [&content, &box, t](float delay) {
        tween::fade(content, 1, t.contentAlphaIn).setDelay(delay);
        tween::localMoveY(box, 0, t.contentMoveIn).setDelay(delay).setEase(t.easeIn);
    };
    if (Window && t.fadeBackdrop) {
        tween::kill(Window->node());
        Window->setAlpha(0);
        Tween backdrop = tween::fade(*Window, 1, t.backdropIn);
        if (t.contentAfterBackdrop) {
            backdrop.onComplete([contentIn] { contentIn(0); });
            return;
        }
    }
    // By default the content waits 0.4 s, the length of the backdrop's fade, even when no `Window`
    // is set.
    contentIn(t.fadeBackdrop ? t.backdropIn : 0);
}

void Popup::FamilyHide(CanvasGroup& content, float rememberedY, int pressed, const WindowTiming& t,
                       std::function<void()> done, std::function<void()> closing) {
    if (t.clickSound) SoundManager::Instance().playSfx(0);
    auto close = [this, &content, rememberedY, t, done = std::move(done),
                  closing = std::move(closing)]() mutable {
        Node& box = content.node();
        tween::kill(box);
        if (Window && t.fadeBackdrop) tween::fade(*Window, 0, t.backdropOut);
        tween::fade(content, 0, t.contentAlphaOut);
        // Deactivation and `done` hang on this move, so `moveBack` decides when the window is
        // gone.
        tween::localMoveY(box, rememberedY, t.moveBack)
            .setEase(t.easeBack)
            .onComplete([this, done = std::move(done)] {
                node().setActive(false);
                if (done) done();
            });
        if (closing) closing();
    };
    if (!t.closeAfterPress) {
        PressButton(pressed, t);
        return close();
    }
    // PressButton drops its callback when there is no such button, so without this check the
    // window would never close.
    const bool pressing = pressed >= 0 && pressed < static_cast<int>(Btn.size()) && Btn[pressed];
    if (!pressing) return close();
    tween::kill(*Btn[pressed]);
    PressButton(pressed, t, std::move(close));
}

void Popup::PressButton(int index, const WindowTiming& t, std::function<void()> back) {
    if (index < 0 || index >= static_cast<int>(Btn.size()) || !Btn[index]) return;
    Node& button = *Btn[index];
    tween::scale(button, click, t.press)
        .onComplete([&button, seconds = t.pressBack, back = std::move(back)]() mutable {
            Tween up = tween::scale(button, Vec2{1, 1}, seconds);
            if (back) up.onComplete(std::move(back));
        });
}
