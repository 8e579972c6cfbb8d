/*
 * Builds and tears down the headless App that scene tests run in, and resets the singletons whose
 * state would otherwise carry over from one case to the next.
 */
#include "TestLaunch.h"

#include <gtest/gtest.h>

#include "Util/UtilTool.h"
#include "ai/ChessAIMng.h"
#include "app/scene/GameScene.h"
#include "app/scene/SceneSeams.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

using namespace platform;

namespace testlaunch {

void ForgetRecords() {
    GameData::ResetInstanceForTests();
    PlayerData::ResetInstanceForTests();
    UtilTool::Reset();
}

std::unique_ptr<App> OpenGameScene(int width, int height, const std::function<void(Node&)>& build) {
    AppConfig config;
    config.width = width;
    config.height = height;
    auto app = std::make_unique<App>(config);
    if (!app->ok()) {
        // ADD_FAILURE does not end the test, so the caller has to check for nullptr before using
        // the App.
        ADD_FAILURE() << "no headless App";
        return nullptr;
    }
    app->registerScene(GameScene::Name, build);
    app->loadScene(GameScene::Name);
    app->step(0);
    return app;
}

void Shut(std::unique_ptr<App>& app) {
    // The search is stopped while the App still exists; after the reset the caller's pointer is
    // null.
    ChessAIMng::Instance().StopSearch();
    app.reset();
}

void Close(std::unique_ptr<App>& app) {
    Shut(app);
    SceneSeams::Reset();
}

}  // namespace testlaunch
