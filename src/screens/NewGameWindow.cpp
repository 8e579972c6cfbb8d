/*
 * Builds a window with a close button and three wide buttons laid out from a table. A click on a
 * wide button first hides the window through FamilyHide, with that button's index, and then runs
 * the action of its table entry. The indices must follow the order of the AddButton calls.
 */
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
    Image& backdrop = UiKit::Backdrop(root, root, [&window] { window.Close(); });
    Node& card =
        WindowKit::WindowCard(root, {600, 560}, HomeText::Get("Window.NewGame", "New Game"));
    window.Attach(&backdrop, *card.getComponent<CanvasGroup>(), WindowTimings::NewGame);
    // Added first, which makes it button 0 and lets the table's buttons count from 1.
    window.AddButton(WindowKit::CloseButton(card, {240, 232}, [&window] { window.Close(); }));
    using Entry = WindowKit::ButtonEntry<void (*)()>;
    // The table holds caption keys, not finished captions; they are looked up when the window is
    // built.
    static const Entry entries[] = {
        {"NewGamePvEBtn", "Green", "Icon_Computer", "Home.PlayComputer", "Play vs Computer",
         [] { PanelUIMng::Instance()->Open<VsAiWindow>(); }},
        {"NewGamePvPBtn", "Blue", "Icon_TwoPlayers", "Home.TwoPlayers", "Two Players",
         [] { PanelUIMng::Instance()->Open<VsPlayerWindow>(); }},
        {"NewGameHomeBtn", "Orange", "Icon_Home", "Footer.Home", "Home",
         [] { UIManager::Instance()->backToMenu(); }},
    };
    float y = 110;
    int index = 1;  // after the close button
    for (const Entry& e : entries) {
        // The index and the action are copied into the handler, so each button keeps its own after
        // the loop moves on. The buttons land at y 110, -30 and -170.
        window.AddButton(WindowKit::WideButton(card, e.name, y, e.colour, e.icon,
                                               HomeText::Get(e.key, e.fallback),
                                               [&window, index, open = e.action] {
                                                   window.FamilyHide(index);
                                                   open();
                                               }));
        ++index;
        y -= 140;
    }
    root.setActive(false);
    return window;
}
