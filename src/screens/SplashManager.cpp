/*
 * Builds a splash screen and runs it on timed tweens beside one coroutine. Build creates the nodes
 * and stores pointers to those that move. onStart launches the fade-in, the spin and the caption
 * pulse, then the coroutine that cycles the dots. The spin's completion sets isComplete, which the
 * coroutine polls between rounds of dots before it fades to black and loads the next scene.
 */
#include "screens/SplashManager.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/HomeText.h"
#include "ui/UiKit.h"

using namespace platform;

void SplashManager::Build(Node& root) {
    Node& canvasNode = root.addChild("Canvas");
    canvasNode.addComponent<Canvas>();
    auto& splash = canvasNode.addComponent<SplashManager>();

    Node& bg = UiKit::Fill(canvasNode, "Background");
    UiKit::Picture(bg, "Textures/Backgrounds", "Background_0");

    Node& logo = UiKit::Box(canvasNode, "Logo", {0, 170}, {300, 300});
    UiKit::Picture(logo, UiKit::Badges, "Logo");
    Node& title = UiKit::Box(canvasNode, "Title", {0, -30}, {640, 90});
    UiKit::Label(title, HomeText::Get("Home.Title", "Chess"), 72, UiKit::Gold, true);

    Node& spinner = UiKit::Box(canvasNode, "Spinner", {0, -250}, {96, 96});
    UiKit::Picture(spinner, UiKit::Widgets, "Spinner");
    splash.loadingImg = &spinner;

    Node& caption = UiKit::Box(canvasNode, "LoadingText", {0, -350}, {400, 50});
    splash.loadingTxtErea = &caption.addComponent<CanvasGroup>();
    // The word sits on the screen's centre line; the dots trail it without moving it.
    Node& word = UiKit::Box(caption, "Word", {0, 0}, {400, 50});
    Text& label = UiKit::Label(word, HomeText::Get("Home.Loading", "Loading"), 30, UiKit::Muted);
    // The dots box is 80 wide and centred at half + 40, so its left edge meets the end of the
    // word. A word 120 wide gives half = 60 and a box centre of 100. The cap of 400 matches the
    // word's own box.
    const float half = std::min(label.preferredSize().x, 400.0f) / 2;
    Node& dots = UiKit::Box(caption, "Points", {half + 40, 0}, {80, 50});
    splash.loadingTxtPoints = &UiKit::Label(dots, "", 30, UiKit::Muted);
    splash.loadingTxtPoints->align = Text::Align::Left;

    Node& fade = UiKit::Fill(canvasNode, "Fade");
    splash.Fade = &fade.addComponent<Image>();
    splash.Fade->color = Color::black();
    // Black at first: the splash below it is not drawn until the fade starts to show it.
    splash.Fade->coversParent = true;
}

void SplashManager::onStart() {
    if (Fade) tween::fade(*Fade, 0, FadeIn);
    if (loadingImg) {
        // Two turns of 0.8 s end after 1.6 s. Nothing else sets isComplete, so the dots loop
        // depends on this callback to finish.
        tween::rotate(*loadingImg, 360, SpinTime, RotateMode::Beyond360)
            .setLoops(SpinLoops, LoopType::Restart)
            .onComplete([this] { isComplete = true; });
    }
    if (loadingTxtErea) tween::fade(*loadingTxtErea, 0, SpinTime).setLoops(3, LoopType::Yoyo);
    startSequence(setLoadingPoints());
}

Sequence SplashManager::setLoadingPoints() {
    static constexpr const char* points[] = {".", "..", "...", "...."};
    // The flag is read only between rounds of 4 * 0.15 = 0.6 s. With the spin over at 1.6 s, the
    // loop ends after the third round, at about 1.8 s.
    while (!isComplete) {
        for (const char* p : points) {
            if (loadingTxtPoints) loadingTxtPoints->setText(p);
            co_await wait(DotTime);
        }
        co_await nextFrame();
    }
    // With no overlay to darken, the scene changes at once.
    if (!Fade) {
        App::instance().loadScene(NextScene);
        co_return;
    }
    // Loading waits for full black, so the change of scene is not seen. The callback captures
    // nothing and does not rely on this object.
    tween::fade(*Fade, 1, FadeOut).onComplete([] { App::instance().loadScene(NextScene); });
}
