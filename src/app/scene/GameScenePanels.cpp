// The panels and windows over the board screen.
#include "app/scene/GameScene.h"
#include "board/AskPanel.h"
#include "board/BoardUIMng.h"
#include "board/PromotionPanel.h"
#include "board/WinPanel.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "screens/HistoryWindow.h"
#include "screens/MorePanel.h"
#include "screens/RulesWindow.h"
#include "screens/SettingPanel.h"
#include "screens/Setting_ThemePanel.h"
#include "screens/SettingsWindow.h"
#include "screens/StatisticsWindow.h"
#include "screens/ThemeWindow.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "services/RatingWindow.h"
#include "ui/AlertPanel.h"
#include "ui/ConfirmPanel.h"
#include "ui/PanelUIMng.h"

using namespace platform;

void GameScene::BuildMoveLog(Node& panels) {
    HistoryWindow::Build(panels);
}

// The same panel goes to two managers: PanelUIMng files it under its PanelType, while BoardUIMng
// receives it directly. Both must already exist, because their Instance() results are dereferenced
// at once.
void GameScene::BuildPromotion(Node& panels) {
    PromotionPanel& panel = PromotionPanel::Build(panels);
    PanelUIMng::Instance()->RegisterPanel(PanelType::PromotionPanel, panel);
    BoardUIMng::Instance()->SetPromotionPanel(panel);
}

// It is the ribbon's parent node that moves to the page, so whatever shares that node moves with
// it. When the board has no page, the node stays where Build put it.
void GameScene::BuildWinPanel(Node& panels) {
    WinPanel& panel = WinPanel::Build(panels);
    PanelUIMng::Instance()->RegisterPanel(PanelType::WinPanel, panel);
    BoardUIMng::Instance()->SetWinPanel(panel);
    // The result stays on the board: it leaves with the board's page, not over the home screen.
    if (Node* page = BoardUIMng::Instance()->Page())
        panel.resultRibbon->node().parent()->setParent(*page);
}

void GameScene::BuildMinorPanels(Node& panels) {
    PanelUIMng& manager = *PanelUIMng::Instance();
    AdManager::Create();
    SettingsWindow::Build(panels);
    ThemeWindow::Build(panels);
    SettingPanel::Build(panels);
    Setting_ThemePanel::Build(panels);
    StatisticsWindow::Build(panels);
    // UIManager is looked up when the callback runs, not while the window is built, so without a
    // home screen MarkRated is simply skipped.
    RatingWindow::Build(panels, [] {
        if (UIManager* ui = UIManager::Instance()) ui->MarkRated();
    });
    // Has to come before MorePanel, whose Build takes a reference to this window.
    RulesWindow& rules = RulesWindow::Build(panels);
    manager.RegisterPanel(PanelType::MorePanel, MorePanel::Build(panels, rules));
    AskPanel::Build(panels);
    manager.RegisterPanel(PanelType::AlertPanel, AlertPanel::Build(panels));
    manager.RegisterPanel(PanelType::ConfirmPanel, ConfirmPanel::Build(panels));
}
