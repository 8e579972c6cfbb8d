// "Learn from your mistakes", played by touch from a reviewed game: a mistake found again with
// the review's best move, one missed with a move that leaves the queen hanging, then the end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "../base/ProcessDataFolder.h"
#include "TestLaunch.h"
#include "app/scene/GameScene.h"
#include "history/BoardTouch.h"
#include "history/GameArchive.h"
#include "history/GamesScreen.h"
#include "history/LearnScreen.h"
#include "history/PgnRecord.h"
#include "history/ReplayScreen.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// 2. Qg4 leaves the queen to the bishop on c8 and 2...a6 does not take it: a blunder each, as
// a kept review (so the classes do not hang on an engine) has it.
const char* const Game = "[White \"Player 1\"]\n[Black \"Player 2\"]\n\n1. e4 d5 2. Qg4 a6 *\n";
std::string KeptReview() {
    const PgnRecord::Line line = *PgnRecord::Parse(Game)->Replay();
    return "review stockfish-depth" + std::to_string(GameReview::StockfishDepth) + " 5 " +
           GameReview(line.fens, line.moves, Reviewer::OwnSearch).Fingerprint() +
           "\n"
           "3 e2e4 0 30 0\n3 d7d5 0 30 0\n3 e4d5 0 30 0\n-60 c8g4 0 -600 0\n0 g4d7 0 0 0\n";
}

int Square(const char* name) {
    return (name[1] - '1') * 16 + (name[0] - 'a');
}

class LearnTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder_ = ProcessDataFolder() / "learn";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "game-20261225-120000.pgn";
        std::ofstream(file_) << Game;
        std::ofstream(GameArchive::ReviewFile(file_)) << KeptReview();
        SavePackage::useMemoryOnly();
        PreferenceStore::instance().deleteAll();
        testlaunch::ForgetRecords();
        app_ = testlaunch::OpenGameScene(360, 640, [](Node& root) { GameScene::Build(root); });
        ASSERT_TRUE(app_);
        app_->runFor(3.5f);
    }
    void TearDown() override {
        testlaunch::Close(app_);
        std::filesystem::remove_all(folder_);
    }
    void TapAt(Vec2 at) {
        app_->input().pushPointer(Input::PointerPhase::Down, at);
        app_->step(1.0f / 60);
        app_->input().pushPointer(Input::PointerPhase::Up, at);
        app_->step(1.0f / 60);
    }
    void Tap(const std::string& path) { TapAt(app_->find(path)->position()); }
    void Play(LearnScreen& learn, const char* from, const char* to) {
        TapAt(learn.Touch().SquareCentre(Square(from)));
        TapAt(learn.Touch().SquareCentre(Square(to)));
    }
    std::string Prompt() { return app_->find(Learn + "/Prompt")->getComponent<Text>()->text(); }

    const std::string Replay = "Canvas/GamesScreen/ReplayScreen";
    const std::string Learn = Replay + "/LearnScreen";
    std::filesystem::path folder_, file_;
    std::unique_ptr<App> app_;
};

TEST_F(LearnTest, EachMistakeInTurnFoundOrShownThenTheEnd) {
    GamesScreen::Instance()->Open(folder_);
    app_->step(1.0f / 60);
    ReplayScreen& replay = GamesScreen::Instance()->Replay();
    ASSERT_TRUE(replay.Open(file_));
    app_->step(1.0f / 60);
    ASSERT_TRUE(app_->find(Replay + "/Header/LearnBtn")->activeInHierarchy());
    Tap(Replay + "/Header/LearnBtn");
    LearnScreen& learn = replay.Learning();
    ASSERT_TRUE(learn.IsOpen());
    ASSERT_EQ(learn.Count(), 2);
    EXPECT_EQ(Prompt(), "Find a better move");

    // 2. Qg4 again: exd5, the review's move, is accepted at once.
    TapAt(learn.Touch().SquareCentre(Square("h7")));  // not White's piece: nothing picked
    EXPECT_EQ(learn.Touch().Picked(), -1);
    Play(learn, "e4", "d5");
    EXPECT_EQ(learn.CurrentState(), LearnScreen::State::Found);
    EXPECT_EQ(Prompt(), "exd5 is good!");
    Tap(Learn + "/NextBtn");

    // 2...a6 again: a5 leaves the queen where it was; the engine says so and the arrow shows Bxg4.
    EXPECT_EQ(learn.Current(), 1);
    Play(learn, "a7", "a5");
    // The worker's time is the wall clock's; the bound only keeps a broken run from hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (learn.CurrentState() == LearnScreen::State::Checking &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app_->step(1.0f / 60);
    }
    EXPECT_EQ(learn.CurrentState(), LearnScreen::State::Shown);
    EXPECT_EQ(Prompt(), "Not quite: the better move was Bxg4");
    EXPECT_EQ(learn.Board().Arrow().from, Square("c8"));
    EXPECT_EQ(learn.Board().Arrow().to, Square("g4"));
    Tap(Learn + "/NextBtn");
    EXPECT_EQ(learn.CurrentState(), LearnScreen::State::Finished);
    EXPECT_EQ(Prompt(), "Done: 1 of 2 found");
    Tap(Learn + "/NextBtn");
    EXPECT_FALSE(learn.IsOpen());
    EXPECT_TRUE(replay.IsOpen());
}

}  // namespace
