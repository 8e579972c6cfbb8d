/*
 * Runs the real game scene for the screen tests and lets them find and tap nodes by name. SetUp
 * points the data folder at the fixture's own one and then goes through Relaunch, the same path a
 * test uses to imitate a restart. Relaunch closes the old app, reopens the stores, fills the
 * settings from them and only then builds the scene. The lookups walk the app's roots afresh on
 * each call, so they keep working after a restart.
 */
#include "ScreensFixture.h"

#include <cstdlib>
#include <vector>

#include "TestLaunch.h"
#include "Util/UtilTool.h"
#include "ai/ChessAIMng.h"
#include "app/scene/GameScene.h"
#include "app/scene/SceneSeams.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// Goes down depth first and gathers each match, so the callers can tell a missing name from a
// repeated one. With activeOnly an inactive node cuts off its whole branch, as nothing below it
// can be on screen.
void collect(Node& node, const std::string& name, std::vector<Node*>& found, bool activeOnly) {
    if (activeOnly && !node.activeSelf()) return;
    if (node.name() == name) found.push_back(&node);
    for (int i = 0; i < node.childCount(); ++i) collect(node.child(i), name, found, activeOnly);
}

}  // namespace

void ScreensTest::SetUp() {
    // The last argument 0 keeps an audio driver that is already set, whereas the data folder below
    // is replaced in any case.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("CHESS_DATA_DIR", data_.path().c_str(), 1);
    Relaunch();
}

void ScreensTest::TearDown() {
    testlaunch::Close(app_);
}

void ScreensTest::Relaunch() {
    testlaunch::Shut(app_);
    PreferenceStore::instance().reopen();
    SavePackage::instance().reopen();
    testlaunch::ForgetRecords();
    // What the launch reads from the save package before the board is built.
    GameData& data = GameData::Instance();
    SavePackage& save = SavePackage::instance();
    // Without a stored theme the one in memory stays, while sound and move tips fall back to true.
    data.Theme = save.load("Theme", data.Theme);
    data.SoundOn = save.load("Sound", true);
    data.MoveTips = save.load("MoveTips", true);
    GameLaunch launch;
    launch.setup.mode = GameMode::TwoPlayers;
    app_ = testlaunch::OpenGameScene(360, 640,
                                     [launch](Node& root) { GameScene::Build(root, launch); });
    ASSERT_TRUE(app_);
    // Sounds played during start-up are dropped, so a test counts from zero.
    SoundManager::Instance().PlayCount.fill(0);
}

Node& ScreensTest::Active(const std::string& name) {
    std::vector<Node*> found;
    for (Node* root : app_->roots()) collect(*root, name, found, true);
    EXPECT_EQ(found.size(), 1u) << "active nodes named " << name;
    if (found.empty()) {
        ADD_FAILURE() << "no active node " << name;
        // A reference must refer to something, so the scene root stands in after the failure is
        // recorded.
        return app_->sceneRoot();
    }
    return *found.front();
}

Node* ScreensTest::Find(const std::string& name) {
    std::vector<Node*> found;
    for (Node* root : app_->roots()) collect(*root, name, found, false);
    EXPECT_EQ(found.size(), 1u) << "nodes named " << name;
    return found.empty() ? nullptr : found.front();
}

bool ScreensTest::IsShown(const std::string& name) {
    Node* node = Find(name);
    return node && node->activeInHierarchy();
}

void ScreensTest::Tap(const std::string& name) {
    // The position is taken once, so press and release hit the same point even if the node moves
    // or vanishes in the frame between them.
    const Vec2 at = Active(name).position();
    app_->input().pushPointer(Input::PointerPhase::Down, at);
    app_->step(1.0f / 60);
    app_->input().pushPointer(Input::PointerPhase::Up, at);
    app_->step(1.0f / 60);
}
