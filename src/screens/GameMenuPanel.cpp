/*
 * Builds the board's menu and carries out its entries. Build makes the buttons once and keeps the
 * resign and result buttons, and Show picks between those two by the game's state on each opening.
 * An entry's handler plays the click sound and hides the menu, then goes to a registered panel or,
 * where there is none, to a fallback screen. The two entries for a new game first pass through the
 * game page's question.
 */
#include "screens/GameMenuPanel.h"

#include "board/BoardUIMng.h"
#include "board/GamePageMng.h"
#include "platform/scene/Node.h"
#include "screens/HomeText.h"
#include "screens/RulesWindow.h"
#include "screens/UIManager.h"
#include "screens/VsAiWindow.h"
#include "screens/VsPlayerWindow.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"
#include "ui/WindowKit.h"

using platform::Node;

namespace {

void saveGame() {
    if (BoardUIMng* board = BoardUIMng::Instance()) board->StartDataSave();
}

bool registered(PanelType type) {
    PanelUIMng* panels = PanelUIMng::Instance();
    // Gives false both when there is no panel manager and when it has no panel of this type.
    return panels && panels->GetPanel(type);
}

// Shows the panel of that type; where none is registered, the screen a player expects instead.
template <class Fallback>
void showPanel(PanelType type, Fallback fallback) {
    // The registration decides whether the fallback runs, not whether the panel really opened.
    // Without a UIManager the fallback is skipped, even one that makes no use of it.
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Show(type);
    if (registered(type)) return;
    if (UIManager* ui = UIManager::Instance()) fallback(*ui);
}

// A new game from here throws the running one away, as the board's New Game does: ask first.
void askFirst(std::function<void()> go) {
    // Without a game page there is nothing to ask the question, so the action runs at once.
    if (GamePageMng* page = GamePageMng::Instance())
        page->AskBeforeNewGame(std::move(go));
    else
        go();
}

}  // namespace

GameMenuPanel& GameMenuPanel::Build(Node& panels, RulesWindow& rules) {
    Node& root = UiKit::Fill(panels, "GameMenuPanel");
    auto& panel = root.addComponent<GameMenuPanel>();
    // A touch beside the card closes the menu just as the close button does.
    UiKit::Backdrop(root, root, [&panel] {
        SoundManager::Instance().playSfx(0);
        panel.Close();
    });
    Node& card = WindowKit::Card(root, "Content", {0, 0}, {600, 900},
                                 HomeText::Get("Window.GameMenu", "Game Menu"));
    WindowKit::CloseButton(card, {240, 440}, [&panel] {
        SoundManager::Instance().playSfx(0);
        panel.Close();
    });
    using Entry = WindowKit::ButtonEntry<void (GameMenuPanel::*)()>;
    // The table is static and so shared by every build; it holds member pointers, and the panel to
    // call them on comes from the lambda below.
    static const Entry entries[] = {
        {"MenuPvEBtn", "Green", "Icon_Computer", "Home.PlayComputer", "Play vs Computer",
         &GameMenuPanel::Click1playerGame},
        {"MenuPvPBtn", "Blue", "Icon_TwoPlayers", "Home.TwoPlayers", "Two Players",
         &GameMenuPanel::Click2playerGame},
        {"MenuPuzzleBtn", "Purple", "Icon_Puzzle", "Home.Puzzles", "Puzzles",
         &GameMenuPanel::ClickChallenge},
        {"MenuHomeBtn", "Orange", "Icon_Home", "Footer.Home", "Home",
         &GameMenuPanel::ClickBacktoHomePanel},
    };
    // Rows go down in steps of 130: the four entries at 300, 170, 40 and -90, the rules at -220,
    // and resign or result at -350. Another row would push the later ones down, so check it
    // against the card's height of 900.
    float y = 300;
    for (const Entry& e : entries) {
        // The action is copied into the handler, while the panel is held by reference and must
        // outlive its buttons.
        WindowKit::WideButton(card, e.name, y, e.colour, e.icon, HomeText::Get(e.key, e.fallback),
                              [&panel, click = e.action] { (panel.*click)(); });
        y -= 130;
    }
    // The rules stay one touch away from the board, as they were before this menu.
    WindowKit::WideButton(card, "MenuRulesBtn", y, "Grey", "Icon_Hint",
                          UiText::Caption("More.Rules", "Rules"), [&panel, &rules] {
                              SoundManager::Instance().playSfx(0);
                              // The menu closes before the rules open, so the two are not up
                              // together.
                              panel.Close();
                              rules.Open();
                          });
    y -= 130;
    // Only one of the two fits the game at a time, so they share a place.
    panel.ResignBtn = &WindowKit::WideButton(card, "ResignBtn", y, "Red", "Icon_Close",
                                             HomeText::Get("Menu.Resign", "Resign"), [&panel] {
                                                 SoundManager::Instance().playSfx(0);
                                                 // Closing first takes the menu away before the game
                                                 // page reacts to the resignation.
                                                 panel.Close();
                                                 GamePageMng::Instance()->ClickResign();
                                             });
    panel.ResultBtn = &WindowKit::WideButton(card, "ResultBtn", y, "Blue", "Icon_Statistics",
                                             HomeText::Get("Menu.Result", "Result"), [&panel] {
                                                 SoundManager::Instance().playSfx(0);
                                                 panel.Close();
                                                 GamePageMng::Instance()->ClickResult();
                                             });
    // Built inactive; Show is what brings it up.
    root.setActive(false);
    return panel;
}

void GameMenuPanel::Show() {
    // The back key asks for this menu on the home screen too, where it has nothing to offer.
    BoardUIMng* board = BoardUIMng::Instance();
    // Returning before BasePanel::Show leaves the menu closed.
    if (!board || !board->node().activeInHierarchy()) return;
    const GameState state = GameData::Instance().GameState;
    // Set on each opening, because the state may have changed since the last one. In a state other
    // than Playing or GameEnd neither button shows.
    if (ResignBtn) ResignBtn->setActive(state == GameState::Playing);
    if (ResultBtn) ResultBtn->setActive(state == GameState::GameEnd);
    BasePanel::Show();
}

// The menu is hidden whatever the answer to the question. Saving and opening the next window sit
// in the callback, so neither happens unless askFirst runs it.
void GameMenuPanel::Click1playerGame() {
    SoundManager::Instance().playSfx(0);
    Hide();
    askFirst([] {
        saveGame();
        showPanel(PanelType::PvEstartPanel,
                  [](UIManager&) { PanelUIMng::Instance()->Open<VsAiWindow>(); });
    });
}

// Takes the same path as Click1playerGame, with the panel and window for two players.
void GameMenuPanel::Click2playerGame() {
    SoundManager::Instance().playSfx(0);
    Hide();
    askFirst([] {
        saveGame();
        showPanel(PanelType::PvPstartPanel,
                  [](UIManager&) { PanelUIMng::Instance()->Open<VsPlayerWindow>(); });
    });
}

// The way to the puzzles and the way home save the game as they leave the board.
void GameMenuPanel::ClickChallenge() {
    SoundManager::Instance().playSfx(0);
    Hide();
    // Saved here only when a registered panel will be shown; the fallback backToPuzzles leaves the
    // board and saves on its own way, so this avoids a second save.
    if (registered(PanelType::ChallengePanel)) saveGame();
    showPanel(PanelType::ChallengePanel, [](UIManager& ui) { ui.backToPuzzles(); });
}

void GameMenuPanel::ClickBacktoHomePanel() {
    SoundManager::Instance().playSfx(0);
    Hide();
    // The same choice as for the puzzles: backToMenu does its own saving when no home panel is
    // registered.
    if (registered(PanelType::HomePanel)) saveGame();
    showPanel(PanelType::HomePanel, [](UIManager& ui) { ui.backToMenu(); });
}
