/*
 * Drives a headless two-player game by pushing pointer events and reads back what the screen
 * shows. Open puts settings, stores and sound counts into a known state and builds the scene; the
 * other helpers use the app and board it creates, so it has to run first. The touch helpers push
 * one event and then step one frame, so each event is handled on its own. Cells are numbered file
 * by file, whereas a piece's own Index counts 16 to a rank.
 */
#include "BoardFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "../base/TempFolder.h"
#include "TestLaunch.h"
#include "Util/UtilTool.h"
#include "ai/ChessAIMng.h"
#include "app/scene/SceneSeams.h"
#include "board/PieceUI.h"
#include "board/WinPanel.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/Helper.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// The position of a square in the cell and view arrays: e4 is 4 * 8 + 3 = 35.
int uiIndex(const std::string& square) {
    return (square[0] - 'a') * 8 + (square[1] - '1');
}

}  // namespace

void BoardTest::Open(int width, int height) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // One folder per test process: parallel runs must not see each other's screenshots or games.
    static const TempFolder data;
    // Set with overwrite, unlike the audio driver above, so a data folder inherited from the
    // environment is never used.
    setenv("CHESS_DATA_DIR", data.path().c_str(), 1);
    // SetUp has already opened one app, so a test that calls Open again for another size must have
    // the earlier one shut before the stores are reset.
    testlaunch::Shut(app_);
    PreferenceStore::useMemoryOnly();
    SavePackage::useMemoryOnly();
    testlaunch::ForgetRecords();
    GameData::Instance().SoundOn = true;
    GameData::Instance().MoveTips = true;
    SoundManager::Instance().PlayCount.fill(0);
    GameLaunch launch;
    launch.setup.mode = GameMode::TwoPlayers;
    app_ = testlaunch::OpenGameScene(width, height,
                                     [launch](Node& root) { GameScene::Build(root, launch); });
    ASSERT_TRUE(app_);
    ASSERT_NE(BoardUIMng::Instance(), nullptr);
    // Cleared a second time because building the scene may play sounds, and the tests count only
    // those that come after it.
    SoundManager::Instance().PlayCount.fill(0);
}

void BoardTest::TearDown() {
    testlaunch::Close(app_);
}

Node& BoardTest::Cell(const std::string& square) {
    return *nodes().ChessGridTrans[uiIndex(square)];
}

Vec2 BoardTest::At(const std::string& square) {
    return Cell(square).position();
}

// Two numberings have to agree: for e4 the array slot is 35 and the view's Index must be 3 * 16 +
// 4 = 52. An empty slot, a piece out of the game or one whose Index names another square gives
// nullptr.
PieceUI* BoardTest::View(const std::string& square) {
    PieceUI* view = board().BoardPiece[uiIndex(square)];
    const int index = (square[1] - '1') * 16 + (square[0] - 'a');
    return view && view->InGame && view->Index == index ? view : nullptr;
}

void BoardTest::Tap(Vec2 world) {
    app_->input().pushPointer(Input::PointerPhase::Down, world);
    Frame();
    app_->input().pushPointer(Input::PointerPhase::Up, world);
    Frame();
}

void BoardTest::Drag(const std::string& from, const std::string& to) {
    const Vec2 a = At(from), b = At(to);
    app_->input().pushPointer(Input::PointerPhase::Down, a);
    Frame();
    // Six moves with a frame after each, so the board sees a path and not a jump. The last has i /
    // 6 = 1 and lies exactly on the target, where the release follows.
    for (int i = 1; i <= 6; ++i) {
        app_->input().pushPointer(Input::PointerPhase::Move, lerp(a, b, i / 6.0f));
        Frame();
    }
    app_->input().pushPointer(Input::PointerPhase::Up, b);
    Frame();
}

void BoardTest::Play(const std::string& from, const std::string& to) {
    Tap(from);
    Tap(to);
    Run(0.4f);
}

void BoardTest::Undo() {
    Tap(app_->find("Canvas/GamePage/BottomBtn/UndoBtn")->position());
}

int BoardTest::Sounds(int number) const {
    return SoundManager::Instance().PlayCount[number];
}

std::string BoardTest::Title() {
    return winPanel().Title->text();
}

std::string BoardTest::Info() {
    return winPanel().Info->text();
}

// Keeps looking after the first visible icon, so a second one gives -1 rather than hiding behind
// the first.
int BoardTest::ShownIcon() {
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
        if (!winPanel().WinIcon[i]->node().activeSelf()) continue;
        if (shown != -1) return -1;
        shown = i;
    }
    return shown;
}

// A missing node or text component comes back as a readable string, so a failed comparison shows
// the path at fault instead of crashing.
std::string BoardTest::TextAt(const std::string& path) {
    Node* node = app_->find(path);
    if (!node) return "<no node " + path + ">";
    auto* text = node->getComponent<Text>();
    return text ? text->text() : "<no text at " + path + ">";
}

void BoardTest::PlayScholarsMate() {
    for (auto [from, to] : {std::pair{"e2", "e4"},
                            {"e7", "e5"},
                            {"f1", "c4"},
                            {"b8", "c6"},
                            {"d1", "h5"},
                            {"g8", "f6"},
                            {"h5", "f7"}})
        Play(from, to);
}

// Returns the same way whether the work ended or the time ran out, so callers must check the
// outcome themselves. The yield gives the worker a chance to run between frames.
void BoardTest::FramesWhile(const std::function<bool()>& busy, double wallSeconds) {
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (busy() && std::chrono::steady_clock::now() < giveUp) {
        Frame();
        std::this_thread::yield();
    }
}
