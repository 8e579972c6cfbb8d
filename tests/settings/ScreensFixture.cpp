#include "ScreensFixture.h"

#include <cstdlib>
#include <vector>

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

void collect(Node& node, const std::string& name, std::vector<Node*>& found, bool activeOnly) {
    if (activeOnly && !node.activeSelf()) return;
    if (node.name() == name) found.push_back(&node);
    for (int i = 0; i < node.childCount(); ++i) collect(node.child(i), name, found, activeOnly);
}

}  // namespace

void ScreensTest::SetUp() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("CHESS_DATA_DIR", data_.path().c_str(), 1);
    Relaunch();
}

void ScreensTest::TearDown() {
    ChessAIMng::Instance().StopSearch();
    app_.reset();
    SceneSeams::Reset();
}

void ScreensTest::Relaunch() {
    ChessAIMng::Instance().StopSearch();
    app_.reset();
    PreferenceStore::instance().reopen();
    SavePackage::instance().reopen();
    GameData::ResetInstanceForTests();
    PlayerData::ResetInstanceForTests();
    UtilTool::Reset();
    // What the launch reads from the save package before the board is built.
    GameData& data = GameData::Instance();
    SavePackage& save = SavePackage::instance();
    data.Theme = save.load("Theme", data.Theme);
    data.SoundOn = save.load("Sound", true);
    data.MoveTips = save.load("MoveTips", true);
    AppConfig config;
    config.width = 360;
    config.height = 640;
    app_ = std::make_unique<App>(config);
    ASSERT_TRUE(app_->ok());
    GameLaunch launch;
    launch.setup.mode = GameMode::TwoPlayers;
    app_->registerScene(GameScene::Name, [launch](Node& root) { GameScene::Build(root, launch); });
    app_->loadScene(GameScene::Name);
    app_->step(0);
    SoundManager::Instance().PlayCount.fill(0);
}

Node& ScreensTest::Active(const std::string& name) {
    std::vector<Node*> found;
    for (Node* root : app_->roots()) collect(*root, name, found, true);
    EXPECT_EQ(found.size(), 1u) << "active nodes named " << name;
    if (found.empty()) {
        ADD_FAILURE() << "no active node " << name;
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
    const Vec2 at = Active(name).position();
    app_->input().pushPointer(Input::PointerPhase::Down, at);
    app_->step(1.0f / 60);
    app_->input().pushPointer(Input::PointerPhase::Up, at);
    app_->step(1.0f / 60);
}
