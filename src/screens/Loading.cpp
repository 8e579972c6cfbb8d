/*
 * Hides a change of screen behind an overlay that runs as a chain: fade in, fill the bar, start
 * the action, fade out onto the page. show begins the chain and each step starts the next from its
 * completion callback, handing the page and the action along by move. hide is the last link and
 * switches the overlay node off again once the fade-out has ended.
 */
#include "screens/Loading.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "screens/HomeText.h"
#include "screens/UIManager.h"
#include "ui/UiKit.h"

using namespace platform;

Loading& Loading::Build(Node& canvas, UIManager& ui) {
    Node& overlay = UiKit::Fill(canvas, "Loading");
    auto& loading = overlay.addComponent<Loading>();
    loading.loading = &overlay.addComponent<CanvasGroup>();
    // Starts transparent, so the first fade in show has something to fade from.
    loading.loading->alpha = 0;
    loading.uiManager = &ui;
    Node& cover = UiKit::Fill(overlay, "Cover");
    auto& coverImage = UiKit::Picture(cover, "Textures/Backgrounds", "Background_0", true);
    coverImage.color = Color{0.55f, 0.58f, 0.68f, 1};
    Node& logo = UiKit::Box(overlay, "Logo", {0, 140}, {260, 260});
    UiKit::Picture(logo, UiKit::Badges, "Logo");
    Node& caption = UiKit::Box(overlay, "Caption", {0, -60}, {600, 50});
    UiKit::Label(caption, HomeText::Get("Home.Loading", "Loading") + "...", 32, UiKit::Light, true);
    Node& back = UiKit::Box(overlay, "Bar", {0, -140}, {460, 36});
    UiKit::Frame(back, "Progress_Back", 20, 2);
    Node& fill = UiKit::Box(back, "Filled", {0, 0}, {436, 20});
    // A plain fill: the bar's picture would stretch its rounded ends across the width.
    Image& bar = fill.addComponent<Image>();
    bar.color = ui.Green;
    bar.raycastTarget = false;
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0;
    loading.Filled = &bar;
    overlay.setActive(false);
    return loading;
}

void Loading::show(std::optional<std::string> page, std::function<void()> act) {
    if (!loading || !Filled) return;
    Node& overlay = loading->node();
    overlay.setActive(true);
    loading->interactable = true;
    // The bar is still full from the previous run, so it is emptied before each new one.
    Filled->fillAmount = 0;
    if (uiManager) uiManager->showGameBg();
    tween::fade(*loading, 1, FadeIn)
        .setEase(Ease::OutCirc)
        .onComplete([this, page = std::move(page), act = std::move(act)]() mutable {
            tween::fill(*Filled, 1, FillTime)
                .onComplete([this, page = std::move(page), act = std::move(act)]() mutable {
                    // The action waits 0.3 s and hide holds for 1 s before it fades, so the action
                    // starts while the overlay still covers the screen.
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
                if (!page) uiManager->BoardUncovered();
            }
            loading->node().setActive(false);
        });
}

// The action is taken by value so that the coroutine keeps its own copy across the wait; the
// callback that passed it in has ended by then.
Sequence Loading::SetAction(std::function<void()> act) {
    co_await wait(ActionDelay);
    if (act) act();
}
