// What else a player's games folder may hold: FIFOs, devices, files too big or games too long to
// replay, and things in the review's place. Nothing of it is waited on, read whole or written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "../base/EnvVar.h"
#include "../base/ProcessDataFolder.h"
#include "../base/TempFolder.h"
#include "ai/GameReview.h"
#include "app/scene/GameScene.h"
#include "history/GameArchive.h"
#include "history/GamesScreen.h"
#include "history/ReplayScreen.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const char* const FoolsMate =
    "[White \"Player 1\"]\n[Black \"Player 2\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n";

class ForeignFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder_ = ProcessDataFolder() / "foreign";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SavePackage::useMemoryOnly();
        PreferenceStore::instance().deleteAll();
        GameData::ResetInstanceForTests();
        PlayerData::ResetInstanceForTests();
        app_ = std::make_unique<App>(AppConfig{.width = 360, .height = 640});
        app_->registerScene(GameScene::Name, [](Node& root) { GameScene::Build(root); });
        app_->loadScene(GameScene::Name);
        app_->step(0);
    }
    void TearDown() override {
        app_.reset();
        fs::remove_all(folder_);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }
    void Fifo(const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file; }

    fs::path folder_;
    std::unique_ptr<App> app_;
};

std::string LongGame(size_t plies) {
    std::string text = "[White \"Player 1\"]\n[Black \"Player 2\"]\n\n";
    for (size_t i = 0; i < plies; i += 4) text += "Nf3 Nf6 Ng1 Ng8 ";
    return text + "*\n";
}

}  // namespace

TEST_F(ForeignFilesTest, OnlyRegularFilesOfBoundedSizeAreReadTheRestIsListedAndKept) {
    struct Case {
        const char* name;
        bool readable;
        bool tooLong;
    };
    const Case cases[] = {
        {"game-20260105-000000.pgn", true, false},   // a game, with a FIFO as its review
        {"game-20260104-000000.pgn", false, false},  // a FIFO
        {"game-20260103-000000.pgn", false, false},  // a link to /dev/zero
        {"game-20260102-000000.pgn", false, true},   // more moves than any game played
        {"game-20260101-000000.pgn", false, true},   // a legal game padded past the size cap
    };
    const fs::path good = Write(cases[0].name, FoolsMate);
    Fifo(GameArchive::ReviewFile(good));
    Fifo(folder_ / cases[1].name);
    fs::create_symlink("/dev/zero", folder_ / cases[2].name);
    Write(cases[3].name, LongGame(PgnRecord::MaxPlies + 4));
    Write(cases[4].name, "{" + std::string(GameArchive::MaxFileBytes, ' ') + "}\n" + FoolsMate);

    GamesScreen& screen = *GamesScreen::Instance();
    screen.Open(folder_);
    app_->step(1.0f / 60);
    ASSERT_EQ(screen.Entries().size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        const GameArchive::Entry& entry = screen.Entries()[k];
        EXPECT_EQ(entry.file.filename(), cases[k].name);
        EXPECT_EQ(entry.readable, cases[k].readable);
        EXPECT_EQ(entry.tooLong, cases[k].tooLong);
        if (cases[k].tooLong) {
            EXPECT_NE(screen.RowText(static_cast<int>(k)).find("too long"), std::string::npos)
                << screen.RowText(static_cast<int>(k));
        }
        EXPECT_TRUE(fs::exists(fs::symlink_status(entry.file))) << "kept";
    }
    EXPECT_FALSE(screen.Replay().Open(folder_ / cases[3].name)) << "too long to replay";

    // The FIFO in the review's place is neither waited on nor replaced.
    ReplayScreen& replay = screen.Replay();
    ASSERT_TRUE(replay.Open(good));
    replay.Close();
    EXPECT_TRUE(fs::is_fifo(GameArchive::ReviewFile(good)));
}

// The review is kept beside the game only in a file of its own: a link (to the player's notes or
// a device), a FIFO or a file of the player's there stays as it is.
TEST_F(ForeignFilesTest, TheReviewIsWrittenOnlyWhereNothingElseStands) {
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& review, const fs::path& notes);
        bool written;
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}, true},
        {"a stale review of ours",
         [](const fs::path& review, const fs::path&) { std::ofstream(review) << "review 4 5\n"; },
         true},
        {"a link to the player's notes",
         [](const fs::path& review, const fs::path& notes) { fs::create_symlink(notes, review); },
         false},
        {"a link to a device",
         [](const fs::path& review, const fs::path&) { fs::create_symlink("/dev/null", review); },
         false},
        {"a FIFO", [](const fs::path& review, const fs::path&) { ::mkfifo(review.c_str(), 0644); },
         false},
        {"a file of the player's",
         [](const fs::path& review, const fs::path&) { std::ofstream(review) << "my analysis"; },
         false},
    };
    // Which engine reviews does not matter to where the review goes: the own search is quick.
    const EnvVar ownSearch("CHESS_STOCKFISH", "none");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path game = Write("game-20260105-000000.pgn", FoolsMate);
        const fs::path notes = Write("notes.txt", "the player's notes");
        const fs::path review = GameArchive::ReviewFile(game);
        fs::remove(review);
        c.prepare(review, notes);
        const fs::file_status before = fs::symlink_status(review);

        GamesScreen::Instance()->Open(folder_);
        ReplayScreen& replay = GamesScreen::Instance()->Replay();
        ASSERT_TRUE(replay.Open(game));
        // Bounded by the wall clock: the review's worker runs in real time, faster or slower
        // than frames that paint nothing.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!replay.Review()->Complete() && std::chrono::steady_clock::now() < giveUp) {
            app_->runFor(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(replay.Review()->Complete());
        app_->runFor(0.2f);  // the screen keeps the finished review
        EXPECT_EQ(replay.Review()->ClassOf(2), MoveClass::Blunder) << "shown all the same";
        replay.Close();

        EXPECT_EQ(TempFolder::read(notes), "the player's notes");
        if (c.written) {
            EXPECT_EQ(TempFolder::read(review).rfind("review ", 0), 0u);
        } else {
            EXPECT_EQ(fs::symlink_status(review).type(), before.type());
            if (fs::is_regular_file(fs::symlink_status(review))) {
                EXPECT_EQ(TempFolder::read(review), "my analysis");
            }
        }
    }
}
