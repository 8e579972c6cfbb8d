#include "app/scene/SceneSeams.h"

#include "board/BoardUIMng.h"
#include "board/ScreenSeams.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzleMode.h"
#include "puzzles/PuzzleStars.h"
#include "screens/NewGameWindow.h"
#include "screens/Setting_StatisticPanel.h"
#include "screens/SettingsWindow.h"
#include "screens/UIManager.h"
#include "services/AdManager.h"
#include "services/ReviewService.h"
#include "services/TimeMng.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "state/Settings.h"
#include "ui/SoundManager.h"

namespace {

// Lives on the canvas: its node's teardown tells it first, while every screen still exists.
class SeamsLifetime : public platform::Behaviour {
public:
    void onDestroy() override { SceneSeams::Clear(); }
};

void WireHome(UIManager& ui) {
    ScreenSeams::CurrentGameType = [&ui] { return ui.gameType; };
    ScreenSeams::ShowNewGameWindow = [&ui] {
        if (ui.newGameWindow) ui.newGameWindow->show(true);
    };
    ScreenSeams::ShowHome = [&ui] { ui.backToMenu(); };
    ScreenSeams::ShowPuzzleMap = [&ui] { ui.backToPuzzles(); };
}

// Without a home screen the page itself stands in for it.
void WirePuzzlePage(platform::Node& page) {
    ScreenSeams::CurrentGameType = [] { return PuzzleGame::gameType(); };
    ScreenSeams::ShowPuzzleMap = [&page] {
        if (!page.activeSelf()) return page.setActive(true);
        if (PuzzleMode* map = PuzzleMode::Instance()) map->setMap();
    };
    PuzzleGame::OpenBoard = [&page](std::function<void()> start) {
        page.setActive(false);
        start();
    };
}

}  // namespace

void SceneSeams::Wire(platform::Node& canvas, const Screens& screens) {
    Clear();
    if (!canvas.getComponent<SeamsLifetime>()) canvas.addComponent<SeamsLifetime>();
    SoundManager::Instance().SetSoundSwitch([] { return GameData::Instance().SoundOn; });
    Settings::SetThemeListener([] {
        if (BoardUIMng* board = BoardUIMng::Instance()) board->ChangeTheme();
    });
    ScreenSeams::ShowSettings = [] {
        if (SettingsWindow* settings = SettingsWindow::Instance()) settings->show();
    };
    if (Setting_StatisticPanel* statistics = Setting_StatisticPanel::Instance())
        PlayerData::RedrawStatistics = [statistics] { statistics->InitStatistics(); };
    if (screens.home || screens.puzzlePage) {
        ScreenSeams::CurrentPuzzle = [] { return PuzzleGame::Current(); };
        ScreenSeams::ReplayPuzzle = [] { PuzzleGame::Replay(); };
        ScreenSeams::PuzzleSolved = [] { PuzzleGame::RecordSolve(); };
        ScreenSeams::PuzzleHintShown = [] { PuzzleStars::NoteHint(); };
        ScreenSeams::OpenNextPuzzle = [] { return PuzzleGame::OpenNext(); };
    }
    if (screens.home)
        WireHome(*screens.home);
    else if (screens.puzzlePage)
        WirePuzzlePage(*screens.puzzlePage);
}

void SceneSeams::Clear() {
    ScreenSeams::CurrentGameType = nullptr;
    ScreenSeams::ShowNewGameWindow = nullptr;
    ScreenSeams::ShowHome = nullptr;
    ScreenSeams::ShowPuzzleMap = nullptr;
    ScreenSeams::ShowSettings = nullptr;
    ScreenSeams::CurrentPuzzle = nullptr;
    ScreenSeams::ReplayPuzzle = nullptr;
    ScreenSeams::PuzzleSolved = nullptr;
    ScreenSeams::PuzzleHintShown = nullptr;
    ScreenSeams::OpenNextPuzzle = nullptr;
    PuzzleGame::OpenBoard = nullptr;
    PlayerData::RedrawStatistics = nullptr;
}

void SceneSeams::Reset() {
    Clear();
    TimeMng::LocalClock = LocalNow;
    AdManager::MakeProvider = nullptr;
    ReviewService::Make = nullptr;
}
