// Saving on pause, quit and after each move, and the resume, driven by taps.
#include <unistd.h>
#include <algorithm>

#include <cmath>
#include <filesystem>

#include "SaveFixture.h"
#include "board/GamePageMng.h"
#include "board/GamePgn.h"
#include "board/PieceUI.h"
#include "board/PromotionPanel.h"
#include "board/WinPanel.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceRoot.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "screens/HistoryWindow.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "state/StoredGame.h"
#include "ui/PanelUIMng.h"

using namespace platform;

namespace {

ChessMng& Chess() {
    return ChessMng::Instance();
}

// Everything of the rules engine's game that a resume must give back.
struct GameSnapshot {
    // The FEN holds the placement, side to move, castling rights, en passant square and both
    // counters, but not how the position was reached; the fields below add that.
    std::string fen;
    std::vector<std::string> history;  // one text per record, oldest first
    std::vector<std::string> counts;   // repetition counts, sorted
    int64_t hash = 0;

    // Flattens the live game into text and one number, so a snapshot keeps its values whatever
    // happens to the engine afterwards.
    static GameSnapshot Take() {
        GameSnapshot s;
        ChessMng& chess = Chess();
        s.fen = chess.GenerateFEN();
        // Every flag of a record goes into its text, because an undo after a resume steps back
        // through these records. A lost castling flag or king square shows up here before any undo
        // is tried.
        for (const HistoryMove& h : chess.History)
            s.history.push_back(
                h.move.ToString() + " t" + std::to_string(h.move.moveType) + " k" +
                std::to_string(h.kings[0]) + "," + std::to_string(h.kings[1]) + " " +
                std::to_string(h.wKingsideCastle) + std::to_string(h.wQueensideCastle) +
                std::to_string(h.bKingsideCastle) + std::to_string(h.bQueensideCastle) + " ep" +
                std::to_string(h.EnPassant) + " " + std::to_string(h.HalfRound) + "/" +
                std::to_string(h.Round));
        const std::string text = chess.GetHashDicttoString();
        // Cuts the text at each underscore. For "ab_cd" the first pass stores "ab" and moves start
        // to 3; the next find fails, min() turns npos into 5, "cd" is stored and start becomes 6,
        // which ends the loop. A trailing underscore adds no empty entry, and empty text gives no
        // entries.
        for (size_t start = 0; start < text.size();) {
            size_t stop = std::min(text.find('_', start), text.size());
            s.counts.push_back(text.substr(start, stop - start));
            start = stop + 1;
        }
        // Sorting makes the comparison depend on which counts exist and not on the order in which
        // the engine lists them.
        std::sort(s.counts.begin(), s.counts.end());
        s.hash = chess.CurrentHash;
        return s;
    }
    // Defaulted, so it compares the fields one after another; a field added above takes part by
    // itself.
    bool operator==(const GameSnapshot&) const = default;
};

// An entry without a text yields an empty label and is not skipped, so positions still line up
// when two lists are compared.
std::vector<std::string> CapturedLabels(BoardUIMng& board) {
    std::vector<std::string> labels;
    for (const Captured& c : board.View().nodes().CapturedUIArr)
        labels.push_back(c.numbTxt ? c.numbTxt->text() : "");
    return labels;
}

}  // namespace

// The white e-pawn goes by d5, c6 and b7 to a8 and promotes, Black captures en passant on d3, and
// both sides castle short, so the stored game holds each kind of special move. Everything noted
// before the restart is then compared with what the resume rebuilt.
TEST_F(SaveTest, ATimedGameComesBackWholeAfterPauseAndQuitAndPlaysOn) {
    // Other tests here play without calling Start(), so a game with default choices is already
    // running. These choices count only through the Start() after them.
    launch.setup.timer = 2;
    launch.setup.addTime = 2;
    Start();
    // A capture, en passant, a capturing promotion, castling on both sides.
    const char* moves[][2] = {{"e2", "e4"}, {"d7", "d5"}, {"e4", "d5"}, {"c7", "c6"},
                              {"d5", "c6"}, {"e7", "e5"}, {"c6", "b7"}, {"e5", "e4"},
                              {"d2", "d4"}, {"e4", "d3"}, {"b7", "a8"}, {"f8", "c5"},
                              {"g1", "f3"}, {"g8", "f6"}, {"f1", "d3"}, {"e8", "g8"}};
    // Each square is tapped separately because b7 to a8 opens the promotion panel, which has to be
    // answered before the next move is tapped.
    for (auto& m : moves) {
        Tap(m[0]);
        Tap(m[1]);
        if (board().promotionPanel->node().activeSelf()) board().promotionPanel->ClickPiece(4);
        Run(0.4f);
    }
    // Sixteen records mean that no tap was refused; stopping here keeps a refused move from
    // surfacing later as a puzzling mismatch.
    ASSERT_EQ(Chess().History.size(), 16u) << Chess().GenerateFEN();
    Play("e1", "g1");
    ASSERT_EQ(Chess().History.size(), 17u);
    const GameSnapshot before = GameSnapshot::Take();
    const std::vector<std::string> log = LogLines();
    const std::vector<std::string> captured = CapturedLabels(board());
    // The clocks are compared exactly after the restart, so the stored values must read back
    // unchanged and no time may be charged in between. They must also differ, or a resume that
    // swapped the two sides would pass.
    const float white = GameData::Instance().Timer1, black = GameData::Instance().Timer2;
    ASSERT_NE(white, black) << "the clocks have run";

    app().pause();
    Restart();

    EXPECT_EQ(GameSnapshot::Take(), before);
    EXPECT_EQ(LogLines(), log);
    EXPECT_EQ(CapturedLabels(board()), captured);
    EXPECT_EQ(GameData::Instance().Timer1, white);
    EXPECT_EQ(GameData::Instance().Timer2, black);
    EXPECT_EQ(GameData::Instance().TimerSetting(), 2);
    EXPECT_FALSE(GameData::Instance().CanRestore) << "a resumed game is no longer on offer";
    ASSERT_NE(View("g1"), nullptr);
    // The white king and the white queen both carry lower-case letters, so these checks settle the
    // kind of piece and not its colour.
    EXPECT_EQ(View("g1")->pieceType, 'k');
    ASSERT_NE(View("a8"), nullptr);
    EXPECT_EQ(View("a8")->pieceType, 'q');

    // Plays on: the undo takes the castling back through the rebuilt history, and it is redone.
    Undo();
    // One undo takes away one record, 17 to 16, yet has to put back two pieces: the king on e1 and
    // the rook on h1.
    EXPECT_EQ(Chess().History.size(), 16u);
    ASSERT_NE(View("e1"), nullptr);
    ASSERT_NE(View("h1"), nullptr);
    Play("e1", "g1");
    // The FEN includes castling rights and move counters, so equality shows that the undo restored
    // them before the castling was redone.
    EXPECT_EQ(GameSnapshot::Take().fen, before.fen);
    Play("d8", "d4");
    EXPECT_EQ(Chess().History.size(), 18u);
}

// The stored text is compared whole. An app that ends without a quit therefore leaves the same
// record behind as one that quits in order.
TEST_F(SaveTest, EachMoveIsOnTheStoreAsTheQuitWouldStoreIt) {
    Play("e2", "e4");
    const std::string afterMove = PreferenceStore::instance().getString("GameData");
    GameData& data = GameData::Instance();
    EXPECT_TRUE(data.CanRestore);
    EXPECT_EQ(data.FenforRestore, Chess().GenerateFEN());
    ASSERT_TRUE(data.MoveStackforRestore);
    EXPECT_EQ(data.MoveStackforRestore->size(), 1u);
    app().quit();
    EXPECT_EQ(PreferenceStore::instance().getString("GameData"), afterMove);
}

// The fixture's game is counted as soon as it starts, giving 1. The first pause takes that back to
// 0, the second must leave 0 and not reach -1, and the first move counts the game again.
TEST_F(SaveTest, PausingBeforeAnyMoveStoresNothingAndTakesTheStartBackOnce) {
    PlayerData& player = PlayerData::Instance();
    ASSERT_EQ(player.Player2TotalGame, 1);
    for (int pause = 0; pause < 2; ++pause) {
        app().pause();
        EXPECT_FALSE(GameData::Instance().CanRestore);
        EXPECT_FALSE(GameData::Instance().FenforRestore);
        EXPECT_EQ(player.Player2TotalGame, 0) << "pause " << pause;
        app().resume();
        Run(0.5f);
    }
    EXPECT_EQ(GameData::Instance().GameState, GameState::Playing);
    Play("e2", "e4");
    EXPECT_EQ(Chess().History.size(), 1u) << "the game goes on";
    EXPECT_EQ(player.Player2TotalGame, 1) << "a game that was played counts";
    EXPECT_TRUE(GameData::Instance().CanRestore);
}

TEST_F(SaveTest, CapturedPiecesAreStoredInTheOrderOfFirstCaptureAndKeepZeroAfterUndo) {
    // exd5 and e.p. dxe6 take two black pawns, Bxc3 a white knight.
    const char* moves[][2] = {{"e2", "e4"}, {"d7", "d5"}, {"e4", "d5"}, {"e7", "e5"},
                              {"d5", "e6"}, {"f8", "b4"}, {"b1", "c3"}, {"b4", "c3"}};
    for (auto& m : moves) Play(m[0], m[1]);
    // Each entry is a piece letter, a bar and a count, joined by hyphens. Lower case stands for
    // black pieces and upper case for white ones; the pawn comes first because exd5 was the first
    // capture.
    EXPECT_EQ(GameData::Instance().CapturedPieceForRestore, "p|2-N|1");
    Undo();
    // The knight's entry drops to zero and is not removed, so its place in the order survives the
    // undo.
    EXPECT_EQ(GameData::Instance().CapturedPieceForRestore, "p|2-N|0");
    Restart();
    // Reads the board's own dictionary and not the stored string, which shows that the string was
    // parsed back with its order and its zero.
    EXPECT_EQ(StoredGame::FormatCaptured(board().CapturedPieceDict), "p|2-N|0");
}

// Black answers the check with g6, so a rebuild that looked only at the final position would lose
// the plus sign on the third line.
TEST_F(SaveTest, TheRebuiltLogNumbersFromTheOldestMoveAndMarksEachLinesOwnCheck) {
    // Qh5+ gives check; the final position does not.
    Play("e2", "e4");
    Play("f7", "f5");
    Play("d1", "h5");
    Play("g7", "g6");
    const std::vector<std::string> shown = LogLines();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[2].find('+'), std::string::npos) << shown[2];
    Restart();
    EXPECT_EQ(LogLines(), shown);
    const std::vector<std::string> rebuilt = LogLines();
    ASSERT_EQ(rebuilt.size(), 4u);
    EXPECT_EQ(rebuilt[0].substr(0, 2), "1|");
    EXPECT_EQ(rebuilt[1].substr(0, 1), "|");
    EXPECT_EQ(rebuilt[2].substr(0, 2), "2|");
    // The high hex digit is the rank and the low one the file, both counted from 0: g6 is rank 5,
    // file 6.
    EXPECT_EQ(Chess().History.back().move.to, 0x56) << "g6, the newest, on top";
}

// After Qh5+ Black is to move and in check. Kings[1] is the black king and Kings[0] the white one,
// so tweens may run on the first and not on the second. No tap follows the restart: the resume
// itself has to start the animation.
TEST_F(SaveTest, AGameResumedInCheckWigglesTheKing) {
    Play("e2", "e4");
    Play("f7", "f5");
    Play("d1", "h5");
    Restart();
    Run(0.45f);
    ASSERT_NE(board().Kings[1], nullptr);
    EXPECT_GT(tween::count(board().Kings[1]->node()), 0);
    EXPECT_EQ(tween::count(board().Kings[0]->node()), 0);
}

TEST_F(SaveTest, AFlippedTwoPlayerGameResumesFacingTheSideToMoveAtOnce) {
    ASSERT_TRUE(GameData::Instance().IsFlip);
    Play("e2", "e4");
    Restart();
    // No frame has run yet: the turn is there from the first picture on.
    for (PieceUI* view : board().PieceArr) {
        if (!view || !view->InGame) continue;
        float angle = 0;
        // The turn may sit on the piece or on a node above it, so the local angles are summed up
        // to the root.
        for (const Node* n = &view->node(); n; n = n->parent()) angle += n->localRotation;
        // Adding 360 before the modulo brings both directions of a half turn together: -180 gives
        // 180, and 180 gives 540, which also leaves 180.
        EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), 180.0f, 0.01f);
    }
    Play("e7", "e5");
    EXPECT_EQ(Chess().History.size(), 2u);
}

// A puzzle without a move can be started again from its level file, so the pause stores nothing
// and takes the counted start back. The position has to be recognised as the file's own although
// the file ends in a newline and the FEN handed to the board does not.
TEST_F(SaveTest, APuzzleStillAtItsLevelFileIsNotStored) {
    const std::string fen = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1";
    // The process id keeps test processes running side by side in files of their own; the ids run
    // from 900000 to 909999.
    const int id = 900000 + static_cast<int>(getpid() % 10000);
    const std::filesystem::path file =
        resourceRoot() / "PuzzleLevels" / (std::to_string(id) + ".txt");
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    // A level file ends its line like any text file.
    ASSERT_TRUE(writeFileAtomically(file, fen + "\n", &error)) << error;
    GameData::Instance().ChallengeID = id;
    board().StartChallengeGame(fen);
    const int started = PlayerData::Instance().ChallengeTotalGame;
    app().pause();
    EXPECT_FALSE(GameData::Instance().CanRestore);
    EXPECT_FALSE(GameData::Instance().FenforRestore);
    EXPECT_EQ(PlayerData::Instance().ChallengeTotalGame, started - 1);
    app().resume();
    Play("a1", "b1");
    EXPECT_TRUE(GameData::Instance().CanRestore) << "a moved puzzle is stored";
    std::filesystem::remove(file);
}

// The FEN put in place of the stored one has no kings, and CanRestore is set so that LoadGame()
// has a game on offer. The board must fall back to the usual start with an empty log, and still
// accept moves.
TEST_F(SaveTest, AResumeOfAGameThatDoesNotLoadStartsANewOne) {
    Play("e2", "e4");
    GameData::Instance().FenforRestore = "8/8/8/8/8/8/8/8 w - - 0 1";
    GameData::Instance().CanRestore = true;
    board().LoadGame();
    Run(0.2f);
    EXPECT_EQ(Chess().GenerateFEN(), ChessMng::DefaultPos);
    EXPECT_FALSE(GameData::Instance().CanRestore);
    EXPECT_TRUE(LogLines().empty());
    Play("d2", "d4");
    EXPECT_EQ(Chess().History.size(), 1u);
}

TEST_F(SaveTest, ThePgnOfATimedGameNamesItsPlayersClockAndResultAndGoesToTheClipboard) {
    launch.setup.timer = 2;
    launch.setup.addTime = 2;
    Start();
    // One move short of mate, so the same game can be read first as unfinished, with "*", and then
    // as won by Black.
    const char* moves[][2] = {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}};
    for (auto& m : moves) Play(m[0], m[1]);
    // The game still running, from the move log.
    PanelUIMng::Instance()->Find<HistoryWindow>()->Open();
    Run(1);
    Node* copy = app().find("Canvas/Panels/HistoryWindow/Popup/CopyPgnBtn");
    ASSERT_NE(copy, nullptr);
    TapAt(copy->position());
    const std::string running = app().device().clipboardText();
    EXPECT_NE(running.find("[Result \"*\"]"), std::string::npos) << running;
    EXPECT_NE(running.find("\n\n1. f3 e5 2. g4 *\n"), std::string::npos) << running;
    PanelUIMng::Instance()->Find<HistoryWindow>()->Close();
    Run(1);

    Play("d8", "h4");
    const std::optional<std::string> text = GamePgn::Text();
    ASSERT_TRUE(text);
    // Timer choice 2 with added time choice 2 comes out as 300+5, five minutes and five seconds a
    // move, since the PGN tag counts in seconds.
    for (const char* tag : {"[White \"Player 1\"]", "[Black \"Player 2\"]", "[Result \"0-1\"]",
                            "[TimeControl \"300+5\"]", "\n\n1. f3 e5 2. g4 Qh4# 0-1\n"})
        EXPECT_NE(text->find(tag), std::string::npos) << tag << " in\n" << *text;
    EXPECT_EQ(text->find("[FEN"), std::string::npos) << "the usual start needs none";
}

// Resign() gives up for the side to move in a two-player game: after 1. e4 that is Black, so White
// scores 1-0.
TEST_F(SaveTest, AResignedGameIsScoredForTheOtherSide) {
    Play("e2", "e4");
    board().Resign();
    const std::optional<std::string> text = GamePgn::Text();
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\n1. e4 1-0\n"), std::string::npos) << "Black, to move, gave up\n"
                                                              << *text;
}

TEST_F(SaveTest, AGameThatEndedIsStoredAsEndedAndComesBackByNoPath) {
    for (const bool resign : {false, true}) {
        SCOPED_TRACE(resign ? "resignation" : "mate");
        // The second pass has to begin like the first: with an empty store and resume switched
        // off, nothing from the earlier restart can be picked up.
        platform::PreferenceStore::instance().deleteAll();
        launch.resume = false;
        Start();
        if (resign) {
            Play("e2", "e4");
            board().Resign();
        } else {
            Play("f2", "f3");
            Play("e7", "e5");
            Play("g2", "g4");
            Play("d8", "h4");
        }
        Run(1);
        EXPECT_FALSE(GameData::Instance().CanRestore) << "at once, before any quit";
        Restart();
        EXPECT_FALSE(GameData::Instance().CanRestore);
        EXPECT_EQ(ChessMng::Instance().GenerateFEN(), ChessMng::DefaultPos);
        EXPECT_TRUE(ChessMng::Instance().History.empty());
    }
}

// The player had White, so the rematch must give Black. Resigning ends the first game without
// depending on what the computer would reply.
TEST_F(SaveTest, ARematchKeepsTheLevelAndClockAndSwapsTheColours) {
    launch.setup.mode = GameMode::VsComputer;
    launch.setup.level = 2;
    launch.setup.playerWhite = true;
    launch.setup.timer = 2;
    launch.setup.addTime = 3;
    Start();
    Play("e2", "e4");
    board().Resign();
    Run(2);
    ASSERT_TRUE(board().winPanel->node().activeSelf());
    EXPECT_TRUE(board().winPanel->rematchBtn->activeSelf());
    board().winPanel->ClickRematch();
    Run(0.5f);
    const GameData& data = GameData::Instance();
    EXPECT_EQ(data.GameState, GameState::Playing);
    EXPECT_FALSE(data.PlayerColor());
    EXPECT_EQ(data.Difficulty(), 2);
    EXPECT_EQ(data.TimerSetting(), 2);
    EXPECT_EQ(data.AddTimeSetting(), 3);
    EXPECT_TRUE(data.IsOnePlayer);
}

TEST_F(SaveTest, AClosedResultPanelLeavesTheResultOnTheBoardUntilTheNextGame) {
    Play("f2", "f3");
    Play("e7", "e5");
    Play("g2", "g4");
    Play("d8", "h4");
    Run(2);
    // The reference is used again after the restart below, which relies on the new game keeping
    // the same panel object.
    WinPanel& panel = *board().winPanel;
    ASSERT_TRUE(panel.node().activeSelf());
    // The ribbon stands in for the panel: hidden while the panel is up, shown once it is
    // dismissed, and gone when the next game starts.
    EXPECT_FALSE(panel.resultRibbon->node().activeInHierarchy());
    panel.Dismiss();
    Run(1);
    EXPECT_TRUE(panel.resultRibbon->node().activeInHierarchy());
    EXPECT_NE(panel.resultRibbon->text().find("0-1"), std::string::npos)
        << panel.resultRibbon->text();
    board().RestartWithCurrentSettings();
    Run(0.5f);
    EXPECT_FALSE(panel.resultRibbon->node().activeInHierarchy());
}
