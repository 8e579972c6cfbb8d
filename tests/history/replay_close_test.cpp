// The replay screen closed while its review runs: by its close button, the back key, with the
// games screen, or destroyed with the scene. The worker is joined before the close returns, a
// review is kept only whole, and the frames after it touch nothing the worker left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "../base/ProcessDataFolder.h"
#include "ai/GameReview.h"
#include "app/scene/GameScene.h"
#include "history/GameArchive.h"
#include "history/GamesScreen.h"
#include "history/PgnRecord.h"
#include "history/ReplayScreen.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "rules/ChessMng.h"
#include "rules/Pgn.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

using namespace platform;

namespace {

// Up to 200 plies, each a legal move picked by a fixed rule: many distinct positions, so the
// review is far from done when the screen closes.
std::string LongGame() {
    ChessMng chess;
    chess.GameStart(ChessMng::DefaultPos);
    std::string movetext;
    for (int ply = 0; ply < 200 && !chess.GameOver(); ++ply) {
        const std::vector<Move> moves = chess.GetMove(true, -1);
        const Move move = moves[(ply * 7 + 3) % moves.size()];
        movetext += Pgn::San(chess, move) + " ";
        chess.ExecuteMove(move, false);
    }
    return movetext;
}

class ReplayCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder_ = ProcessDataFolder() / "replay-close";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "game-20261225-120000.pgn";
        std::ofstream(file_) << "[White \"Player 1\"]\n[Black \"Player 2\"]\n\n"
                             << LongGame() << "*\n";
        SavePackage::useMemoryOnly();
        PreferenceStore::instance().deleteAll();
        GameData::ResetInstanceForTests();
        PlayerData::ResetInstanceForTests();
        app_ = std::make_unique<App>(AppConfig{.width = 360, .height = 640});
        app_->registerScene(GameScene::Name, [](Node& root) { GameScene::Build(root); });
        app_->loadScene(GameScene::Name);
        app_->step(0);
        app_->runFor(3.5f);  // the splash and the overlay leave
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Opens the game and returns once the worker has scored a position and goes on.
    ReplayScreen& OpenMidAnalysis() {
        GamesScreen::Instance()->Open(folder_);
        app_->step(1.0f / 60);
        ReplayScreen& replay = GamesScreen::Instance()->Replay();
        EXPECT_TRUE(replay.Open(file_));
        while (replay.Review()->Done() == 0) std::this_thread::yield();
        return replay;
    }
    void TapAt(Vec2 at) {
        app_->input().pushPointer(Input::PointerPhase::Down, at);
        app_->step(1.0f / 60);
        app_->input().pushPointer(Input::PointerPhase::Up, at);
        app_->step(1.0f / 60);
    }

    std::filesystem::path folder_, file_;
    std::unique_ptr<App> app_;
};

TEST_F(ReplayCloseTest, ClosingMidAnalysisJoinsTheWorkerBeforeTheCloseReturns) {
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"close button",
         [this] {
             TapAt(app_->find("Canvas/GamesScreen/ReplayScreen/Header/BackBtn")->position());
         }},
        {"back key",
         [this] {
             app_->input().pushKey(Key::Back);
             app_->step(1.0f / 60);
         }},
        {"games screen closed", [] { GamesScreen::Instance()->Close(); }},
        {"scene destroyed", [this] { app_.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (!app_) SetUp();
        ReplayScreen& replay = OpenMidAnalysis();
        c.close();
        EXPECT_EQ(GameReview::Workers(), 0) << "joined before the close returns";
        if (app_) {
            EXPECT_FALSE(replay.IsOpen());
            EXPECT_EQ(replay.Review(), nullptr);
            for (int frame = 0; frame < 30; ++frame) app_->step(1.0f / 60);
            EXPECT_EQ(GameReview::Workers(), 0);
        }
        // Kept only when whole (the rare worker that finished before the close).
        if (const auto kept = GameArchive::Text(GameArchive::ReviewFile(file_))) {
            const PgnRecord::Line line = *PgnRecord::Parse(*GameArchive::Text(file_))->Replay();
            EXPECT_TRUE(GameReview(line.fens, line.moves).LoadCache(*kept));
        }
        std::filesystem::remove(GameArchive::ReviewFile(file_));
    }
}

}  // namespace
