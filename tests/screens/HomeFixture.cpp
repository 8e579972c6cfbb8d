/*
 * Starts the game without a window or sound and drives it by touches on nodes found by name.
 * SetUp() points the data folder at one of this process's own and empties the in-memory stores,
 * and Launch() then builds the scene; it can be called again within a test to act as a restart
 * with the stores kept. Taps look up a node's current position, push a press and a release, and
 * step one frame after each.
 */
#include "HomeFixture.h"
#include "../base/ProcessDataFolder.h"

#include <cstdlib>
#include <filesystem>

#include "TestLaunch.h"
#include "Util/UtilTool.h"
#include "ai/ChessAIMng.h"
#include "app/scene/GameScene.h"
#include "app/scene/SceneSeams.h"
#include "board/BoardUIMng.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "screens/UIManager.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// Walks depth first and lets each later match replace the earlier one, so the last in tree order
// wins. An inactive node hides its whole subtree.
void findTopmost(Node& node, const std::string& name, Node*& found) {
    if (!node.activeSelf()) return;
    if (node.name() == name) found = &node;
    for (int i = 0; i < node.childCount(); ++i) findTopmost(node.child(i), name, found);
}

}  // namespace

void HomeTest::SetUp() {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("CHESS_ONLINE_CHECK");
    // A folder of this process's own: the finished games' files land there.
    setenv("CHESS_DATA_DIR", ProcessDataFolder().c_str(), 1);
    PreferenceStore::useMemoryOnly();
    SavePackage::useMemoryOnly();
    PreferenceStore::instance().deleteAll();
    SavePackage::instance().deleteAll();
    GameData::ResetInstanceForTests();
    PlayerData::ResetInstanceForTests();
}

void HomeTest::TearDown() {
    testlaunch::Close(app_);
}

void HomeTest::Launch() {
    testlaunch::Shut(app_);
    UtilTool::Reset();
    SoundManager::Instance().PlayCount.fill(0);
    app_ = testlaunch::OpenGameScene(360, 640, [](Node& root) { GameScene::Build(root); });
    ASSERT_TRUE(app_);
    ASSERT_NE(UIManager::Instance(), nullptr);
    // The home page slides in as the overlay leaves.
    Run(OverlayTime + UIManager::PageSlide);
}

UIManager& HomeTest::ui() {
    return *UIManager::Instance();
}

Node& HomeTest::Find(const std::string& name) {
    Node* found = nullptr;
    for (Node* root : app_->roots()) findTopmost(*root, name, found);
    if (!found) {
        // This failure does not end the test, so a valid node still has to be returned.
        ADD_FAILURE() << "no active node " << name;
        return app_->sceneRoot();
    }
    return *found;
}

bool HomeTest::Shown(const std::string& name) {
    Node* found = nullptr;
    for (Node* root : app_->roots()) findTopmost(*root, name, found);
    return found && found->activeInHierarchy();
}

void HomeTest::Tap(const std::string& name) {
    const Vec2 at = Find(name).position();
    app_->input().pushPointer(Input::PointerPhase::Down, at);
    app_->step(1.0f / 60);
    app_->input().pushPointer(Input::PointerPhase::Up, at);
    app_->step(1.0f / 60);
}

void HomeTest::TapSquare(const std::string& square) {
    // Cells are numbered file by file: "e2" gives 4 * 8 + 1 = 33.
    const int ui = (square[0] - 'a') * 8 + (square[1] - '1');
    const Vec2 at = BoardUIMng::Instance()->View().nodes().ChessGridTrans[ui]->position();
    app_->input().pushPointer(Input::PointerPhase::Down, at);
    app_->step(1.0f / 60);
    app_->input().pushPointer(Input::PointerPhase::Up, at);
    app_->step(1.0f / 60);
}

void HomeTest::StartVsComputer(int level, bool white, int timer, int addTime) {
    Tap("PvEBtn");
    Run(0.8f);
    // The levels Stockfish plays have a row of their own, under the first five.
    Tap(level > 5 ? "Strong" + std::to_string(level - 5) : "Level" + std::to_string(level));
    Tap("Timer" + std::to_string(timer));
    Tap("AddTime" + std::to_string(addTime));
    // The button toggles, so it is tapped only when the stored colour differs.
    if (GameData::Instance().PvEPlayerColorSetting != white) Tap("ColorBtn");
    Tap("PlayBtn");
    Run(OverlayTime);
}
