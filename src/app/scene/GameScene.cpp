/*
 * Assembles the board, its panels and, when wanted, the home screen into one node tree under a
 * "Canvas" node. Both Build overloads go through BuildScreens first. The one with a launch wires
 * the seams, initialises the board and then starts a game: the saved one if that was asked for and
 * can be restored, otherwise a new one from the setup. The other adds the home screen before
 * wiring, because it hands over the UIManager found on the canvas.
 */
#include "app/scene/GameScene.h"

#include <string>

#include "app/scene/SceneSeams.h"

#include "board/BoardLayout.h"
#include "board/BoardSpeech.h"
#include "board/BoardUIMng.h"
#include "platform/access/Access.h"
#include "platform/app/App.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "screens/HistoryWindow.h"
#include "screens/HomeScreen.h"
#include "screens/ScreenCapt.h"
#include "screens/UIManager.h"
#include "services/TimeMng.h"
#include "state/GameData.h"
#include "ui/PanelUIMng.h"
#include "ui/UiKit.h"

using namespace platform;

void GameScene::Build(Node& root, const GameLaunch& launch) {
    SceneSeams::Wire(BuildScreens(root, false), {});
    BoardUIMng& board = *BoardUIMng::Instance();
    board.Init();
    if (launch.resume && GameData::Instance().CanRestore)
        board.LoadGame();
    else
        board.StartNewGame(launch.setup);
}

void GameScene::Build(Node& root) {
    Node& canvas = BuildScreens(root, true);
    HomeScreen::Build(canvas);
    SceneSeams::Wire(canvas, {canvas.getComponent<UIManager>(), nullptr});
}

Node& GameScene::BuildScreens(Node& root, bool home) {
    Node& canvasNode = root.addChild("Canvas");
    auto& canvas = canvasNode.addComponent<Canvas>();
    auto& panels = canvasNode.addComponent<PanelUIMng>();
    panels.SetPlayCanvas(canvas);
    canvasNode.addComponent<TimeMng>();

    BoardUIMng& board =
        BoardBuilder::Build(canvasNode, [&panels] { panels.Open<HistoryWindow>(); });

    Node& overlay = UiKit::Fill(canvasNode, "Panels");
    BuildMoveLog(overlay);
    BuildPromotion(overlay);
    BuildWinPanel(overlay);
    BuildMinorPanels(overlay);
    if (home) HomeScreen::BuildChoices(overlay);

    // The layout is measured once, here, so each later resize fits the board from these same
    // starting values, not from the result of the previous fit.
    panels.SetFitBoard(
        [&board, built = BoardLayout::Built(*board.Page(), board.Clocks())](Vec2 size) {
            BoardLayout::Fit(*board.Page(), board.Clocks(), size.y, built);
        });
    panels.Init();
    Access::instance().setIconNames(BoardSpeech::IconName);

    App& app = App::instance();
    // The persistent root may already hold this node from an earlier build, so it is added only
    // when absent.
    if (!app.persistentRoot().find("ScreenCapt"))
        app.persistentRoot().addChild("ScreenCapt").addComponent<ScreenCapt>();
    return canvasNode;
}
