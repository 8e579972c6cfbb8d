// The "Games" screen over a real data folder: games played on the board appear with their
// fields and are still listed after the program starts again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../base/ProcessDataFolder.h"
#include "app/scene/GameScene.h"
#include "board/BoardUIMng.h"
#include "history/GameArchive.h"
#include "history/GamesScreen.h"
#include "history/ReplayScreen.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/PlayerData.h"

using namespace platform;

namespace {

// Runs the whole game scene headless and drives it by taps. Start can be called again within a
// test to stand for a restart: the app and the two state records are made anew, while the stores
// and the games folder stay as they were.
class GamesScreenTest : public ::testing::Test {
protected:
    // The stores and the games folder are emptied before Start, so the scene is built from no
    // earlier test's data and the tests can count entries exactly.
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already names. It has to be set
        // before the App is made.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ProcessDataFolder();
        SavePackage::useMemoryOnly();
        PreferenceStore::instance().deleteAll();
        std::filesystem::remove_all(ProcessDataFolder() / "games");
        Start();
    }
    void Start() {
        // The old app must be gone before the records are reset and the next one is built;
        // assigning the new pointer alone would construct the second app while the first still
        // lives.
        app.reset();
        GameData::ResetInstanceForTests();
        PlayerData::ResetInstanceForTests();
        app = std::make_unique<App>(AppConfig{.width = 360, .height = 640});
        app->registerScene(GameScene::Name, [](Node& root) { GameScene::Build(root); });
        app->loadScene(GameScene::Name);
        app->step(0);
    }
    // Walks depth first and overwrites found on each match, so the last match in child order wins.
    // An inactive node ends its branch, which keeps hidden pages with buttons of the same name out
    // of the search.
    static void FindTopmost(Node& node, const std::string& name, Node*& found) {
        if (!node.activeSelf()) return;
        if (node.name() == name) found = &node;
        for (int i = 0; i < node.childCount(); ++i) FindTopmost(node.child(i), name, found);
    }
    // Roots are searched in order with the same found, so a match in a later root replaces an
    // earlier one. A failed assertion here ends this helper but not the calling test.
    void TapNamed(const std::string& name) {
        Node* found = nullptr;
        for (Node* root : app->roots()) FindTopmost(*root, name, found);
        ASSERT_NE(found, nullptr) << name;
        TapAt(found->position());
    }
    // Press and release go into separate frames, so each step handles one phase of the tap.
    void TapAt(Vec2 at) {
        app->input().pushPointer(Input::PointerPhase::Down, at);
        app->step(1.0f / 60);
        app->input().pushPointer(Input::PointerPhase::Up, at);
        app->step(1.0f / 60);
    }
    void Tap(const std::string& square) {
        // Squares are stored file by file: e2 gives 4 * 8 + 1 = 33, a1 gives 0 and h8 gives 63.
        // The text is not checked, so it must name a real square in lower case.
        TapAt(BoardUIMng::Instance()
                  ->View()
                  .nodes()
                  .ChessGridTrans[(square[0] - 'a') * 8 + (square[1] - '1')]
                  ->position());
    }
    // The half second lets the move play out before the next tap arrives.
    void Play(const std::string& from, const std::string& to) {
        Tap(from);
        Tap(to);
        app->runFor(0.5f);
    }
    // A two-player game from the home screen, by taps.
    void PlayFoolsMate() {
        app->runFor(3.5f);  // the overlay leaves, the home page slides in
        TapNamed("PvPBtn");
        app->runFor(1);
        TapNamed("PlayBtn");
        app->runFor(3.5f);
        Play("f2", "f3");
        Play("e7", "e5");
        Play("g2", "g4");
        Play("d8", "h4");
        // Callers look for the stored game right after this, so the finished game gets two more
        // seconds of frames first.
        app->runFor(2);
    }

    std::unique_ptr<App> app;
};

}  // namespace

TEST_F(GamesScreenTest, AGamePlayedByTapsIsListedAndStaysListedAfterARestart) {
    PlayFoolsMate();
    ASSERT_TRUE(std::filesystem::exists(ProcessDataFolder() / "games"));
    // The first pass lists the game in the app that played it, the second in an app started afresh
    // over the same folder.
    for (int run = 0; run < 2; ++run) {
        GamesScreen& screen = *GamesScreen::Instance();
        screen.Open();
        app->step(1.0f / 60);
        ASSERT_EQ(screen.Entries().size(), 1u) << "run " << run;
        const GameArchive::Entry& entry = screen.Entries()[0];
        EXPECT_TRUE(entry.readable);
        EXPECT_EQ(entry.mode, PgnRecord::Mode::TwoPlayers);
        EXPECT_EQ(entry.result, "0-1");
        EXPECT_EQ(entry.moves, 2);
        // Rows map to entry indexes; with a single game, row 1 has no entry and answers -1.
        EXPECT_EQ(screen.RowEntry(0), 0);
        EXPECT_NE(screen.RowText(0).find("0-1"), std::string::npos) << screen.RowText(0);
        EXPECT_EQ(screen.RowEntry(1), -1);
        app->quit();
        Start();
    }
}

TEST_F(GamesScreenTest, DeletingAsksFirstAndADamagedFileIsListedAndKept) {
    std::filesystem::create_directories(ProcessDataFolder() / "games");
    // The early date in the name puts this file below the game played next, which is why the test
    // expects it at index 1.
    const std::filesystem::path damaged =
        ProcessDataFolder() / "games" / "game-20260101-000000.pgn";
    { std::ofstream(damaged) << "\x01 garbage"; }
    PlayFoolsMate();
    GamesScreen& screen = *GamesScreen::Instance();
    screen.Open();
    app->step(1.0f / 60);
    ASSERT_EQ(screen.Entries().size(), 2u);
    EXPECT_TRUE(screen.Entries()[0].readable);
    EXPECT_FALSE(screen.Entries()[1].readable);
    EXPECT_NE(screen.RowText(1).find("cannot be read"), std::string::npos) << screen.RowText(1);

    // The path is copied because the entry leaves the list once the file is deleted.
    const std::filesystem::path played = screen.Entries()[0].file;
    // Asking must change nothing on disk. The first question is declined by a direct call, the
    // second accepted through the dialog's own button.
    screen.AskDelete(0);
    EXPECT_TRUE(app->find("Canvas/GamesScreen/AskDelete")->activeInHierarchy());
    screen.Confirm(false);
    EXPECT_TRUE(std::filesystem::exists(played));
    screen.AskDelete(0);
    TapNamed("YesBtn");
    EXPECT_FALSE(std::filesystem::exists(played));
    EXPECT_TRUE(std::filesystem::exists(damaged));
    EXPECT_EQ(screen.Entries().size(), 1u);
}

TEST_F(GamesScreenTest, CopySaysCopiedOnlyWhenTheClipboardHoldsTheGame) {
    struct Case {
        const char* name;
        bool fileGone;  // deleted after the list was made
        const char* caption;
    };
    const Case cases[] = {{"a listed game", false, "Copied"},
                          {"a file gone since", true, "Could not copy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run this once before the body. Running it again gives each
        // case an empty games folder, so the list holds one game and Row0 is that game.
        SetUp();
        PlayFoolsMate();
        GamesScreen& screen = *GamesScreen::Instance();
        screen.Open();
        app->step(1.0f / 60);
        ASSERT_EQ(screen.Entries().size(), 1u);
        const std::filesystem::path file = screen.Entries()[0].file;
        // The text is read while the file still exists, since the next line may remove it and the
        // comparison below needs it.
        const std::string game = *GameArchive::Text(file);
        if (c.fileGone) std::filesystem::remove(file);
        // A known text beforehand shows that a failed copy leaves the clipboard alone, neither
        // emptied nor overwritten.
        app->device().setClipboardText("held before");
        Node& button = *app->find("Canvas/GamesScreen/List/Content/Row0/CopyBtn");
        TapAt(button.position());
        EXPECT_EQ(button.find("Caption")->getComponent<Text>()->text(), c.caption);
        EXPECT_EQ(app->device().clipboardText(), c.fileGone ? "held before" : game);
        app->runFor(2);
        EXPECT_EQ(button.find("Caption")->getComponent<Text>()->text(), "Copy") << "for a moment";
    }
}

TEST_F(GamesScreenTest, TheStandingBackRankLeavesTheUpperCapturedBarClear) {
    app->renderer().setPainting(true);  // reads pixels
    GameData::Instance().Theme = 4;
    PlayFoolsMate();
    GamesScreen& screen = *GamesScreen::Instance();
    screen.Open();
    ReplayScreen& replay = screen.Replay();
    ASSERT_TRUE(replay.Open(screen.Entries()[0].file));
    replay.GoTo(0);  // every figure home, nothing taken: the bar is empty
    app->step(1.0f / 60);
    Node& bar = *app->find("Canvas/GamesScreen/ReplayScreen/ReplayBoard/TopCaptured");
    const Rect local = bar.localRect();
    // The corners are taken through the node's transform, so its placement and scale are included.
    const Vec2 lowLeft = bar.localToWorld().apply({local.x, local.y});
    const Vec2 topRight = bar.localToWorld().apply({local.x + local.w, local.y + local.h});
    // With the bar hidden, nothing of a back-rank figure shows just inside its lower edge: the
    // screen's ground is seen there, as beside the board.
    bar.setActive(false);
    // Pixels come from the last drawn frame, so one must be drawn after the bar is hidden.
    app->step(1.0f / 60);
    // World y grows upwards but pixel rows count from the top, hence the subtraction. Three rows
    // less lies just above the bar's lower edge: with a height of 640 and the edge at 500, row
    // 137.
    const int y = static_cast<int>(app->renderer().size().y - lowLeft.y) - 3;
    unsigned char ground[4];
    // The reference is taken four pixels left of the bar in the same row, so both samples see the
    // ground at one height.
    ASSERT_TRUE(app->renderer().readPixel(static_cast<int>(lowLeft.x) - 4, y, ground));
    for (int file = 0; file < 8; ++file) {
        // Samples the middle of each eighth of the bar: with a width of 320, file a lies 20 pixels
        // from its left edge and file h 300.
        const int x = static_cast<int>(lowLeft.x + (topRight.x - lowLeft.x) * (file + 0.5f) / 8);
        unsigned char px[4];
        ASSERT_TRUE(app->renderer().readPixel(x, y, px));
        // The three colour channels may differ by up to 6 each; the fourth value is not compared.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], ground[c], 6) << "file " << char('a' + file);
    }
    bar.setActive(true);
    replay.Close();
}
