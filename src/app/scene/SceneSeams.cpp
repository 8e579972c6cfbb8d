/*
 * Connects the board and puzzle code to whichever screens the current scene has. Wire drops the
 * previous hooks, then installs a set chosen from the home screen, a lone puzzle page or neither.
 * Several hooks hold references or raw pointers to screens, so a component on the canvas calls
 * Clear when it is destroyed. Reset also returns the clock, ads provider and review service to
 * their normal sources.
 */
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
#include "ui/PanelUIMng.h"
#include "ui/SoundManager.h"

namespace {

// Lives on the canvas: its node's teardown tells it first, while every screen still exists.
class SeamsLifetime : public platform::Behaviour {
public:
    void onDestroy() override { SceneSeams::Clear(); }
};

void ShowSettings() {
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Open<SettingsWindow>();
}

// The hooks capture the home screen by reference, so they must be cleared before it is destroyed.
ScreenSeams::Hooks HomeHooks(UIManager& ui) {
    return {
        .CurrentGameType = [&ui] { return ui.gameType; },
        .ShowNewGameWindow =
            [&ui] {
                if (ui.newGameWindow) ui.newGameWindow->Open();
            },
        .ShowHome = [&ui] { ui.backToMenu(); },
        .ShowPuzzleMap = [&ui] { ui.backToPuzzles(); },
        .OpenNextPuzzle = PuzzleGame::OpenNext,
        .ShowSettings = ShowSettings,
        .CurrentPuzzle = PuzzleGame::Current,
        .ReplayPuzzle = PuzzleGame::Replay,
        .PuzzleSolved = PuzzleGame::RecordSolve,
        .PuzzleHintShown = PuzzleStars::NoteHint,
    };
}

// Without a home screen the page itself stands in for it.
ScreenSeams::Hooks PuzzlePageHooks(platform::Node& page) {
    return {
        .CurrentGameType = [] { return PuzzleGame::gameType(); },
        .ShowPuzzleMap =
            [&page] {
                // Opening a board hides the page, so coming back only has to show it; if it is
                // already visible, the map is set instead.
                if (!page.activeSelf()) return page.setActive(true);
                if (PuzzleMode* map = PuzzleMode::Instance()) map->setMap();
            },
        .OpenNextPuzzle = PuzzleGame::OpenNext,
        .ShowSettings = ShowSettings,
        .CurrentPuzzle = PuzzleGame::Current,
        .ReplayPuzzle = PuzzleGame::Replay,
        .PuzzleSolved = PuzzleGame::RecordSolve,
        .PuzzleHintShown = PuzzleStars::NoteHint,
    };
}

// The home screen wins when both are given; with neither, settings is the one hook filled in.
ScreenSeams::Hooks HooksFor(const SceneSeams::Screens& screens) {
    if (screens.home) return HomeHooks(*screens.home);
    if (screens.puzzlePage) return PuzzlePageHooks(*screens.puzzlePage);
    return {.ShowSettings = ShowSettings};
}

}  // namespace

void SceneSeams::Wire(platform::Node& canvas, const Screens& screens) {
    // The statistics and open-board hooks below are set conditionally, so without this call an old
    // one could survive and lead to a destroyed screen.
    Clear();
    // Wiring the same canvas again must not add a second lifetime component.
    if (!canvas.getComponent<SeamsLifetime>()) canvas.addComponent<SeamsLifetime>();
    SoundManager::Instance().SetSoundSwitch([] { return GameData::Instance().SoundOn; });
    Settings::SetThemeListener([] {
        if (BoardUIMng* board = BoardUIMng::Instance()) board->ChangeTheme();
    });
    PanelUIMng* panels = PanelUIMng::Instance();
    if (Setting_StatisticPanel* statistics =
            panels ? panels->Find<Setting_StatisticPanel>() : nullptr)
        PlayerData::SetStatisticsRedraw([statistics] { statistics->InitStatistics(); });
    ScreenSeams::Wire(HooksFor(screens));
    if (!screens.home && screens.puzzlePage) {
        PuzzleGame::SetOpenBoard([&page = *screens.puzzlePage](std::function<void()> start) {
            // Hidden before start runs; ShowPuzzleMap tests for this state when it brings the page
            // back.
            page.setActive(false);
            start();
        });
    }
}

void SceneSeams::Clear() {
    ScreenSeams::Wire({});
    PuzzleGame::SetOpenBoard(nullptr);
    PlayerData::SetStatisticsRedraw(nullptr);
}

void SceneSeams::Reset() {
    Clear();
    TimeMng::UseDeviceClock();
    AdManager::UseBuildProvider();
    ReviewService::UseBuildService();
}
