// The analysis board from the home screen, played by touch: moves, a takeback and a line of its
// own, the way back to the main line, typed or pasted text (a PGN, a FEN, faults said), copying,
// and Stockfish's lines, stopped when the board is left.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "TestLaunch.h"
#include "analysis/AnalysisScreen.h"
#include "analysis/BoardEditor.h"
#include "app/scene/GameScene.h"
#include "board/BoardUIMng.h"
#include "board/BoardView.h"
#include "engine/UciPipe.h"
#include "history/BoardTouch.h"
#include "platform/app/App.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/SavePackage.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "ui/TextField.h"

using namespace platform;

namespace {

// Numbers a square as rank times 16 plus file, so e2 is 1 * 16 + 4 = 20. PlayOnBoard needs a
// different numbering for the game board's cells.
int Square(const char* name) {
    return (name[1] - '1') * 16 + (name[0] - 'a');
}

// Starts each test from a freshly built game scene with emptied stores. Tap reaches nodes by full
// path, TapNamed by name alone, and Play and PlayOnBoard make moves on the analysis board and the
// game board respectively.
class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. Otherwise SDL's
        // dummy driver is used, which needs no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Storage is switched to memory and emptied before the scene is built, so nothing saved
        // earlier can change what the home screen starts with.
        SavePackage::useMemoryOnly();
        PreferenceStore::instance().deleteAll();
        testlaunch::ForgetRecords();
        app_ = testlaunch::OpenGameScene(360, 640, [](Node& root) { GameScene::Build(root); });
        ASSERT_TRUE(app_);
        app_->runFor(3.5f);
    }
    void TearDown() override { testlaunch::Close(app_); }
    // Press and release go into separate frames, so the app sees the pointer held down for one
    // step before it is lifted.
    void TapAt(Vec2 at) {
        app_->input().pushPointer(Input::PointerPhase::Down, at);
        app_->step(1.0f / 60);
        app_->input().pushPointer(Input::PointerPhase::Up, at);
        app_->step(1.0f / 60);
    }
    void Tap(const std::string& path) {
        Node* node = app_->find(path);
        ASSERT_TRUE(node) << path;
        TapAt(node->position());
    }
    // Does not check that the move was accepted, so it serves for refused moves too; the tests
    // look at the cursor or the FEN afterwards.
    void Play(const char* from, const char* to) {
        TapAt(screen().Touch().SquareCentre(Square(from)));
        TapAt(screen().Touch().SquareCentre(Square(to)));
    }
    AnalysisScreen& screen() { return *AnalysisScreen::Instance(); }
    // Each match overwrites the one before, so the last one in depth-first order wins. An inactive
    // node cuts off its whole subtree, which keeps buttons of hidden screens from being found.
    static void FindTopmost(Node& node, const std::string& name, Node*& found) {
        if (!node.activeSelf()) return;
        if (node.name() == name) found = &node;
        for (int i = 0; i < node.childCount(); ++i) FindTopmost(node.child(i), name, found);
    }
    void TapNamed(const std::string& name) {
        Node* found = nullptr;
        // The result is shared across the roots, so a match under a later root replaces one from
        // an earlier root.
        for (Node* root : app_->roots()) FindTopmost(*root, name, found);
        ASSERT_NE(found, nullptr) << name;
        TapAt(found->position());
    }
    // The game board's cells are stored file by file, so e7 is 4 * 8 + 6 = 38. The half second
    // afterwards lets the move finish before the next tap.
    void PlayOnBoard(const std::string& from, const std::string& to) {
        for (const std::string& square : {from, to})
            TapAt(BoardUIMng::Instance()
                      ->View()
                      .nodes()
                      .ChessGridTrans[(square[0] - 'a') * 8 + (square[1] - '1')]
                      ->position());
        app_->runFor(0.5f);
    }

    const std::string Path = "Canvas/AnalysisScreen";
    const std::string Card = Path + "/LoadPanel/Card";
    std::unique_ptr<App> app_;
};

TEST_F(AnalysisTest, MovesTakebacksAndALineOfItsOwnByTouch) {
    Tap("Canvas/Home/Pages/Menu/Menu/AnalysisBtn");
    ASSERT_TRUE(screen().IsOpen());
    Play("e2", "e4");
    Play("e7", "e5");
    // The FEN names e6 after the double step even though no white pawn stands where it could
    // capture there.
    EXPECT_EQ(screen().Fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
    Tap(Path + "/TakeBackBtn");
    Play("c7", "c5");  // another reply replaces 1...e5
    EXPECT_EQ(screen().Line().size(), 2u);
    // The cursor counts half-moves: two takebacks lead to 0, one step forward replays e4 and gives
    // 1, and the reply e6 then gives 2 and takes the place of c5 in the line.
    Tap(Path + "/TakeBackBtn");
    Tap(Path + "/TakeBackBtn");
    Tap(Path + "/ForwardBtn");
    EXPECT_EQ(screen().Cursor(), 1);
    Play("e7", "e6");  // not White's turn's piece: the taps make no move
    EXPECT_EQ(screen().Cursor(), 2);
    // White is to move, but the rook on a1 is shut in by its own pawn on a2.
    Play("a1", "a5");  // not a move: nothing changes
    EXPECT_EQ(screen().Cursor(), 2);

    Tap(Path + "/CopyFenBtn");
    EXPECT_EQ(app_->device().clipboardText(), screen().Fen());
    Tap(Path + "/CopyPgnBtn");
    EXPECT_EQ(app_->device().clipboardText(), "1. e4 e6 *\n");
}

TEST_F(AnalysisTest, APastedGameIsTheMainLineAndATypedFenIsOpened) {
    Tap("Canvas/Home/Pages/Menu/Menu/AnalysisBtn");
    Tap(Path + "/LoadBtn");
    ASSERT_TRUE(screen().LoadOpen());
    app_->device().setClipboardText("1. e4 e5 2. Nf3 Nc6 *");
    Tap(Card + "/PasteBtn");
    Tap(Card + "/OpenBtn");
    EXPECT_FALSE(screen().LoadOpen());
    // A loaded game opens at its end, here after four half-moves.
    EXPECT_EQ(screen().Cursor(), 4);
    Tap(Path + "/TakeBackBtn");
    Play("g8", "f6");  // Petrov instead of 2...Nc6
    // The knight move to f6 leaves the main line after three half-moves. The button goes back to
    // that branching point, cursor 3, and brings back the full line of four with Nc6 still ahead.
    Tap(Path + "/MainLineBtn");
    EXPECT_EQ(screen().Cursor(), 3);
    EXPECT_EQ(screen().Line().size(), 4u);

    // Typed on the keyboard, with a slip taken back.
    Tap(Path + "/LoadBtn");
    Tap(Card + "/Field/ClearBtn");
    Tap(Card + "/Field");
    app_->input().pushTyped("4k3/8/8/8/8/8/8/4K2RR w K - 0 1");
    app_->step(1.0f / 60);
    // The slip is a second R, which makes nine files in the last rank. The text after it, " w K -
    // 0 1", has 10 characters, so 11 steps left put the caret between the two rooks and Backspace
    // removes the first.
    for (int left = 0; left < 11; ++left) app_->input().pushKeyHit({KeyCode::Left});
    app_->input().pushKeyHit({KeyCode::Backspace});
    app_->step(1.0f / 60);
    Tap(Card + "/OpenBtn");
    EXPECT_EQ(screen().Fen(), "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    EXPECT_FALSE(app_->input().textEditing) << "the keyboard goes with the window";
}

// The move faults cover both colours: Ke3 is a two-square king move from e1, and Kd5 is one from
// d7. The last game starts with Black to move, so its numbering begins at 1... and the fault has
// to be reported as 2... with three dots. Only the start of each message is compared.
TEST_F(AnalysisTest, AWrongTextSaysWhatIsWrongAndStaysToBeMended) {
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"8/8/8/8/8/8/8/8 w - - 0 1", "Not a legal position: "},
        {"hello", "Not a FEN or a PGN game"},
        {"1. e4 e5 2. Ke3 Nc6 *", "Move 2. Ke3 cannot be played in its position"},
        {"[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 b - - 0 1\"]\n\n1... Kd7 2. Kd2 Kd5 *",
         "Move 2... Kd5 cannot be played in its position"},
    };
    Tap("Canvas/Home/Pages/Menu/Menu/AnalysisBtn");
    Play("e2", "e4");
    for (const Case& c : cases) {
        Tap(Path + "/LoadBtn");
        screen().LoadField().SetValue(c.text);
        Tap(Card + "/OpenBtn");
        EXPECT_TRUE(screen().LoadOpen()) << c.text;
        EXPECT_TRUE(screen().LoadMessage().starts_with(c.said)) << screen().LoadMessage();
        EXPECT_EQ(screen().LoadField().Value(), c.text) << "nothing typed is lost";
        EXPECT_EQ(screen().Cursor(), 1) << "the board keeps what it had";
        // The back key must close just the load window. The board stays open beneath it, so the
        // next case can open the window again.
        app_->input().pushKey(Key::Back);
        app_->step(1.0f / 60);
        EXPECT_FALSE(screen().LoadOpen()) << "the back key closes the window";
        ASSERT_TRUE(screen().IsOpen());
    }
}

TEST_F(AnalysisTest, StockfishsThreeLinesComeWhileItSearchesAndStopWhenTheBoardIsLeft) {
    if (engine::UciPipe::FindStockfish().empty()) GTEST_SKIP() << "no stockfish installed";
    Tap("Canvas/Home/Pages/Menu/Menu/AnalysisBtn");
    Play("e2", "e4");
    // The engine thinks in real time while a step only advances the app by a sixtieth of a second,
    // so the loop sleeps between frames and is bounded by the wall clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (screen().Analysis().Read().depth < 8 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        app_->step(1.0f / 60);
    }
    app_->step(1.0f / 60);
    // One copy serves the checks of the running flag, the FEN and the line count, so they agree
    // with each other while the engine keeps searching.
    const engine::LiveAnalysis::Snapshot seen = screen().Analysis().Read();
    EXPECT_TRUE(seen.running);
    EXPECT_EQ(seen.fen, screen().Fen());
    ASSERT_EQ(seen.lines.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const std::string text = screen().LineText(k);
        EXPECT_TRUE(text.starts_with("+") || text.starts_with("-") || text.starts_with("#"))
            << text;
    }
    Tap(Path + "/Header/BackBtn");
    EXPECT_FALSE(screen().IsOpen());
    EXPECT_FALSE(screen().Analysis().Read().running) << "the search ends with the board";
}

TEST_F(AnalysisTest, APositionSetUpByHandIsCheckedThenAnalysed) {
    Tap("Canvas/Home/Pages/Menu/Menu/AnalysisBtn");
    Tap(Path + "/EditBtn");
    BoardEditor& editor = screen().Editor();
    ASSERT_TRUE(editor.IsOpen());
    const std::string Editor = Path + "/BoardEditor";
    // Picks a piece from the palette, then taps the square. The piece stays picked afterwards,
    // which the second tap on d4 below relies on.
    auto put = [&](const char* piece, const char* square) {
        Tap(Editor + "/" + piece);
        TapAt(editor.Touch().SquareCentre(Square(square)));
    };
    Tap(Editor + "/ClearBtn");
    put("PaletteWK", "e1");
    Tap(Editor + "/DoneBtn");
    EXPECT_TRUE(editor.IsOpen()) << "one king only";
    EXPECT_NE(editor.Message().find("Not a legal position"), std::string::npos) << editor.Message();
    put("PaletteBK", "e8");
    put("PaletteWR", "h1");
    put("PaletteWQ", "d4");
    TapAt(editor.Touch().SquareCentre(Square("d4")));  // the same piece again takes it off
    // No castling right was entered by hand: the K in the FEN comes with the white king on e1 and
    // the rook on h1.
    EXPECT_EQ(editor.Fen(), "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    Tap(Editor + "/DoneBtn");
    EXPECT_FALSE(editor.IsOpen());
    EXPECT_EQ(screen().Fen(), "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    // The edited position must be playable, and the rook's move up the open h-file makes the
    // cursor 1.
    Play("h1", "h8");
    EXPECT_EQ(screen().Cursor(), 1);
    Tap(Path + "/EditBtn");
    app_->input().pushKey(Key::Back);
    app_->step(1.0f / 60);
    EXPECT_FALSE(editor.IsOpen());
    EXPECT_TRUE(screen().IsOpen()) << "the back key leaves the editor, not the board beneath";
}

// Plays the shortest mate, 1. f3 e5 2. g4 Qh4#, on the game board, so the analysis board must open
// at half-move 4 with the game-over message. One step back the position is not yet mate and the
// message must go.
TEST_F(AnalysisTest, TheResultPanelOpensTheFinishedGameOnTheBoard) {
    TapNamed("PvPBtn");
    app_->runFor(1);
    TapNamed("PlayBtn");
    app_->runFor(3.5f);
    PlayOnBoard("f2", "f3");
    PlayOnBoard("e7", "e5");
    PlayOnBoard("g2", "g4");
    PlayOnBoard("d8", "h4");
    app_->runFor(2);
    TapNamed("AnalyseBtn");
    ASSERT_TRUE(screen().IsOpen());
    EXPECT_EQ(screen().Cursor(), 4);
    EXPECT_EQ(screen().Message(), "The game is over in this position");
    Tap(Path + "/TakeBackBtn");
    EXPECT_EQ(screen().Message(), "");
}

}  // namespace
