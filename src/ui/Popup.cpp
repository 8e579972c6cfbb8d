#include "ui/Popup.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/SoundManager.h"

using namespace platform;

void Popup::Show() {
    node().setActive(true);
    if (!_Popup) return;
    Node& content = _Popup->node();
    tween::kill(content);
    tween::fade(*_Popup, 1, 0.5f);
    _StartedPos = content.localPosition().y;
    tween::localMoveY(content, 0, 0.5f).setEase(Ease::OutSine);
}

void Popup::Hide() {
    if (!_Popup) {
        node().setActive(false);
        return;
    }
    Node& content = _Popup->node();
    tween::kill(content);
    tween::fade(*_Popup, 0, 0.3f);
    tween::localMoveY(content, _StartedPos, 0.3f).setEase(Ease::InSine).onComplete([this] {
        node().setActive(false);
    });
}

void Popup::FamilyShow(CanvasGroup& content, float& rememberedY, const WindowTiming& t) {
    node().setActive(true);
    Node& box = content.node();
    tween::kill(box);
    rememberedY = box.localPosition().y;
    content.alpha = 0;
    if (Window) {
        tween::kill(Window->node());
        Window->setAlpha(0);
        tween::fade(*Window, 1, t.backdropIn);
    }
    tween::fade(content, 1, t.contentAlphaIn).setDelay(t.backdropIn);
    tween::localMoveY(box, 0, t.contentMoveIn).setDelay(t.backdropIn).setEase(t.easeIn);
}

void Popup::FamilyHide(CanvasGroup& content, float rememberedY, int pressed, const WindowTiming& t,
                       std::function<void()> done) {
    SoundManager::Instance().playSfx(0);
    PressButton(pressed, t.press);
    Node& box = content.node();
    tween::kill(box);
    if (Window) tween::fade(*Window, 0, 0.25f);
    tween::fade(content, 0, 0.25f);
    tween::localMoveY(box, rememberedY, t.moveBack)
        .setEase(t.easeBack)
        .onComplete([this, done = std::move(done)] {
            node().setActive(false);
            if (done) done();
        });
}

void Popup::PressButton(int index, float seconds) {
    if (index < 0 || index >= static_cast<int>(Btn.size()) || !Btn[index]) return;
    Node& button = *Btn[index];
    tween::scale(button, click, seconds).onComplete([&button, seconds] {
        tween::scale(button, Vec2{1, 1}, seconds);
    });
}
