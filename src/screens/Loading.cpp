#include "screens/Loading.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "screens/UIManager.h"

using namespace platform;

void Loading::show(std::optional<std::string> page, std::function<void()> act) {
    if (!loading || !Filled) return;
    Node& overlay = loading->node();
    overlay.setActive(true);
    loading->interactable = true;
    Filled->fillAmount = 0;
    if (uiManager) uiManager->showGameBg();
    tween::fade(*loading, 1, FadeIn)
        .setEase(Ease::OutCirc)
        .onComplete([this, page = std::move(page), act = std::move(act)]() mutable {
            tween::fill(*Filled, 1, FillTime)
                .onComplete([this, page = std::move(page), act = std::move(act)]() mutable {
                    startSequence(SetAction(std::move(act)));
                    hide(std::move(page));
                });
        });
}

void Loading::hide(std::optional<std::string> page) {
    if (!loading) return;
    loading->interactable = false;
    tween::fade(*loading, 0, FadeOut)
        .setDelay(HoldBeforeFadeOut)
        .onComplete([this, page = std::move(page)] {
            if (uiManager) {
                uiManager->setGamePage(page);
                uiManager->setPage(page);
            }
            loading->node().setActive(false);
        });
}

Sequence Loading::SetAction(std::function<void()> act) {
    co_await wait(ActionDelay);
    if (act) act();
}
