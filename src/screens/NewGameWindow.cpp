#include "screens/NewGameWindow.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/HomeText.h"
#include "screens/UIManager.h"
#include "screens/VsAiWindow.h"
#include "screens/VsPlayerWindow.h"
#include "ui/PanelUIMng.h"
#include "ui/UiKit.h"
#include "ui/WindowKit.h"

using namespace platform;

NewGameWindow& NewGameWindow::Build(Node& panels) {
    Node& root = UiKit::Fill(panels, "NewGameWindow");
    auto& window = root.addComponent<NewGameWindow>();
    window.Window = &UiKit::Backdrop(root, root, [&window] { window.hide(0); });
    Node& card =
        WindowKit::WindowCard(root, {600, 560}, HomeText::Get("Window.NewGame", "New Game"));
    window.Obj = card.getComponent<CanvasGroup>();
    window.Btn.push_back(&WindowKit::CloseButton(card, {240, 232}, [&window] { window.hide(0); }));
    using Entry = WindowKit::ButtonEntry<void (*)()>;
    static const Entry entries[] = {
        {"NewGamePvEBtn", "Green", "Icon_Computer", "Home.PlayComputer", "Play vs Computer",
         [] { PanelUIMng::Instance()->Open<VsAiWindow>(); }},
        {"NewGamePvPBtn", "Blue", "Icon_TwoPlayers", "Home.TwoPlayers", "Two Players",
         [] { PanelUIMng::Instance()->Open<VsPlayerWindow>(); }},
        {"NewGameHomeBtn", "Orange", "Icon_Home", "Footer.Home", "Home",
         [] { UIManager::Instance()->backToMenu(); }},
    };
    float y = 110;
    for (const Entry& e : entries) {
        const int index = static_cast<int>(window.Btn.size());
        window.Btn.push_back(&WindowKit::WideButton(card, e.name, y, e.colour, e.icon,
                                                    HomeText::Get(e.key, e.fallback),
                                                    [&window, index, open = e.action] {
                                                        window.hide(index);
                                                        open();
                                                    }));
        y -= 140;
    }
    root.setActive(false);
    return window;
}

NewGameWindow::NewGameWindow() {
    instance = this;
}

NewGameWindow::~NewGameWindow() {
    if (instance == this) instance = nullptr;
}

void NewGameWindow::show(bool /*isGame*/) {
    if (Obj) FamilyShow(*Obj, startedYPos, Timing);
}

void NewGameWindow::hide(int numb) {
    if (Obj) FamilyHide(*Obj, startedYPos, numb, Timing);
}
