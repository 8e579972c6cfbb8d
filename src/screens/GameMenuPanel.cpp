#include "screens/GameMenuPanel.h"

#include "board/BoardUIMng.h"
#include "platform/scene/Node.h"
#include "screens/UIManager.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"

namespace {

void saveGame() {
    if (BoardUIMng* board = BoardUIMng::Instance()) board->StartDataSave();
}

bool registered(PanelType type) {
    PanelUIMng* panels = PanelUIMng::Instance();
    return panels && panels->GetPanel(type);
}

// Shows the panel of that type; where none is registered, the screen a player expects instead.
template <class Fallback>
void showPanel(PanelType type, Fallback fallback) {
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Show(type);
    if (registered(type)) return;
    if (UIManager* ui = UIManager::Instance()) fallback(*ui);
}

}  // namespace

void GameMenuPanel::Show() {
    // The back key asks for this menu on the home screen too, where it has nothing to offer.
    BoardUIMng* board = BoardUIMng::Instance();
    if (!board || !board->node().activeInHierarchy()) return;
    const GameState state = GameData::Instance().GameState;
    if (ResignBtn) ResignBtn->setActive(state == GameState::Playing);
    if (ResultBtn) ResultBtn->setActive(state == GameState::GameEnd);
    BasePanel::Show();
}

void GameMenuPanel::Click1playerGame() {
    SoundManager::Instance().playSfx(0);
    Hide();
    saveGame();
    showPanel(PanelType::PvEstartPanel, [](UIManager& ui) { ui.openVsComputer(); });
}

void GameMenuPanel::Click2playerGame() {
    SoundManager::Instance().playSfx(0);
    Hide();
    saveGame();
    showPanel(PanelType::PvPstartPanel, [](UIManager& ui) { ui.openTwoPlayers(); });
}

// The way to the puzzles and the way home save the game as they leave the board.
void GameMenuPanel::ClickChallenge() {
    SoundManager::Instance().playSfx(0);
    Hide();
    if (registered(PanelType::ChallengePanel)) saveGame();
    showPanel(PanelType::ChallengePanel, [](UIManager& ui) { ui.backToPuzzles(); });
}

void GameMenuPanel::ClickBacktoHomePanel() {
    SoundManager::Instance().playSfx(0);
    Hide();
    if (registered(PanelType::HomePanel)) saveGame();
    showPanel(PanelType::HomePanel, [](UIManager& ui) { ui.backToMenu(); });
}
