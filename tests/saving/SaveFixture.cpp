/*
 * Drives the game scene headlessly for save tests, by pointer taps and virtual time. SetUp empties
 * the preference store once, while Start builds an App over whatever the stores hold, so Restart
 * can go through Start again and still find the saved game. Square names such as "e2" become board
 * slots for both taps and piece lookups.
 */
#include "SaveFixture.h"

#include <cstdlib>

#include "TestLaunch.h"
#include "Util/UtilTool.h"
#include "ai/ChessAIMng.h"
#include "app/scene/SceneSeams.h"
#include "board/GamePageMng.h"
#include "board/MoveLogCtrl.h"
#include "board/PieceUI.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "services/TimeMng.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

using namespace platform;

namespace {

int UiIndex(const std::string& square) {
    // Slots run up one file after another, so e2 is 4 * 8 + 1 = 33.
    return (square[0] - 'a') * 8 + (square[1] - '1');
}

}  // namespace

void SaveTest::SetUp() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("CHESS_TIME_SERVER");
    PreferenceStore::useMemoryOnly();
    SavePackage::useMemoryOnly();
    PreferenceStore::instance().deleteAll();
    Start();
}

void SaveTest::TearDown() {
    testlaunch::Close(app_);
}

void SaveTest::Start() {
    testlaunch::Shut(app_);
    testlaunch::ForgetRecords();
    app_ =
        testlaunch::OpenGameScene(360, 640, [this](Node& root) { GameScene::Build(root, launch); });
    ASSERT_TRUE(app_);
    ASSERT_NE(BoardUIMng::Instance(), nullptr);
}

void SaveTest::Restart() {
    app_->quit();
    launch.resume = true;
    Start();
}

void SaveTest::Tap(const std::string& square) {
    TapAt(nodes().ChessGridTrans[UiIndex(square)]->position());
}

void SaveTest::TapAt(Vec2 at) {
    app_->input().pushPointer(Input::PointerPhase::Down, at);
    // A frame between press and release delivers them as two separate steps of input.
    app_->step(1.0f / 60);
    app_->input().pushPointer(Input::PointerPhase::Up, at);
    app_->step(1.0f / 60);
}

void SaveTest::Play(const std::string& from, const std::string& to) {
    Tap(from);
    Tap(to);
    Run(0.4f);
}

PieceUI* SaveTest::View(const std::string& square) {
    PieceUI* view = board().BoardPiece[UiIndex(square)];
    // Pieces number squares rank by rank with a stride of 16, so e2 is 16 + 4 = 20 here but slot
    // 33 in BoardPiece. A view that is out of the game or carries another number gives null.
    const int index = (square[1] - '1') * 16 + (square[0] - 'a');
    return view && view->InGame && view->Index == index ? view : nullptr;
}

void SaveTest::Undo() {
    TapAt(app_->find("Canvas/GamePage/BottomBtn/UndoBtn")->position());
    Run(0.4f);
}

std::vector<std::string> SaveTest::LogLines() {
    std::vector<std::string> lines;
    for (MoveLogCtrl* entry : GamePageMng::Instance()->GameLogStack)
        lines.push_back(entry->index->text() + "|" + entry->Log->text());
    return lines;
}
