/*
 * Lays a puzzle page over the board screen and plays it through taps and frames, so that a test
 * reaches the game the way a player does. SetUp and UseLevels each open the app and then build the
 * page. A test goes on through OpenMap, PlayLevel and Move, and waits in one of the RunUntil loops
 * before it reads results. The game, the records and the preferences are singletons that the
 * readers query directly. The computer's search runs on a worker thread, so the waits watch its
 * `thinking` flag.
 */
#include "PuzzleFixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "LevelCheck.h"
#include "ai/ChessAIMng.h"
#include "app/scene/SceneSeams.h"
#include "board/ScreenSeams.h"
#include "board/WinPanel.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceRoot.h"
#include "platform/base/SavePackage.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "puzzles/PuzzleGame.h"
#include "puzzles/PuzzleMode.h"
#include "puzzles/PuzzlePage.h"
#include "puzzles/UIExtensions.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "state/SerializerManager.h"
#include "ui/UiKit.h"

using namespace platform;

void PuzzleTest::SetUp() {
    // Start from the usual resources, whatever the environment held; UseLevels sets this variable
    // again for its own copy.
    unsetenv("CHESS_RESOURCES");
    Open(width, height);
    BuildPage();
}

void PuzzleTest::TearDown() {
    // The base class goes first, so the copied files still exist while it tears down.
    BoardTest::TearDown();
    unsetenv("CHESS_RESOURCES");
    // The path stays empty unless UseLevels ran, so only a test's own copy is deleted.
    if (!resources_.empty()) std::filesystem::remove_all(resources_);
}

void PuzzleTest::BuildPage() {
    // These values belong to no page object and outlive a test, so each page starts by resetting
    // them.
    PuzzleGame::puzzleModeLevel() = 1;
    PuzzleGame::ReturnToList = false;
    PuzzleGame::gameType() = ScreenSeams::GameType::SimpleMode;
    Node& canvas = *app().find("Canvas");
    Node& page = UiKit::Fill(canvas, "Puzzle");
    // Under the panels, so that alerts and the game-end panel show over it.
    page.setSiblingIndex(canvas.find("Panels")->siblingIndex());
    // The page laid over the board screen, as the home screen would show it: shown by
    // ShowPuzzleMap and hidden when a puzzle starts.
    PuzzlePage::Build(page);
    SceneSeams::Wire(canvas, {nullptr, &page});
    page.setActive(false);
    Frame();
}

void PuzzleTest::UseLevels(const std::map<int, std::optional<std::string>>& files) {
    // The process id keeps test programs that run side by side out of each other's copies.
    resources_ = std::filesystem::temp_directory_path() /
                 ("chess-puzzle-resources-" + std::to_string(::getpid()));
    // A directory left under the same name must go first: the copy below does not overwrite and
    // fails on files that exist.
    std::filesystem::remove_all(resources_);
    std::filesystem::copy(resourceRoot(), resources_, std::filesystem::copy_options::recursive);
    for (const auto& [file, text] : files) {
        // The keys are file numbers, one below the map's level: key 0 replaces 0.txt, which level
        // 1 plays.
        const auto path = resources_ / "PuzzleLevels" / (std::to_string(file) + ".txt");
        // Binary mode writes the text byte for byte, and the temporary stream closes the file at
        // the end of the statement.
        if (text) {
            std::ofstream(path, std::ios::binary) << *text;
        } else {
            std::filesystem::remove(path);
        }
    }
    // Set once the copy is complete and before the app is opened again, because SetUp already
    // opened it with the usual resources.
    setenv("CHESS_RESOURCES", resources_.c_str(), 1);
    Open(width, height);
    BuildPage();
}

void PuzzleTest::OpenMap() {
    ScreenSeams::puzzleMap();
    Run(0.5f);
}

Node& PuzzleTest::Find(const std::string& path) {
    Node* node = app().find(path);
    if (!node) {
        ADD_FAILURE() << "no node " << path;
        // A reference must be returned even on failure, so the caller goes on with a placeholder
        // while the test is already marked as failed.
        static Node missing("missing");
        return missing;
    }
    return *node;
}

bool PuzzleTest::Shown(const std::string& path) {
    Node* node = app().find(path);
    // A node that does not exist counts as hidden and records no failure, unlike in Find.
    return node && node->activeInHierarchy();
}

void PuzzleTest::TapNode(Node& node) {
    Tap(node.position());
}

Node& PuzzleTest::Entry(int level) {
    return Find("Canvas/Puzzle/Map/Content/MapLevel" + std::to_string(level));
}

void PuzzleTest::PlayLevel(int level) {
    // As a player scrolls the map to it.
    UIExtensions::ScrollToCeneter(*PuzzleMode::Instance()->Mp, Entry(level));
    Frame();
    TapNode(Entry(level));
    Run(1.0f);
    TapPath("Canvas/Panels/PlayWindow/Obj/PuzzlePlayBtn");
    Run(1.0f);
}

void PuzzleTest::Move(const std::string& uci) {
    // "e2e4" becomes taps on e2 and e4; a fifth character, as in a promotion, is ignored.
    Play(uci.substr(0, 2), uci.substr(2, 2));
}

bool PuzzleTest::EndPanelShown() {
    return winPanel().node().activeInHierarchy();
}

void PuzzleTest::RunUntilEnd() {
    // The search takes real time while frames advance virtual time, hence the steady clock.
    // Running out of time records no failure, so callers check the panel themselves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!EndPanelShown() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        if (ChessAIMng::Instance().thinking.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Run(1.0f);
}

void PuzzleTest::RunUntilWhiteToMove() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Until the tapped move is on the board it may still be White's turn, and the loop could end
    // before the computer has answered.
    Run(0.5f);
    // The board belongs to the worker while it thinks: read it only when it does not.
    while (!(!ChessAIMng::Instance().thinking.load(std::memory_order_acquire) &&
             ChessMng::Instance().Turn) &&
           std::chrono::steady_clock::now() < deadline) {
        Frame();
        if (ChessAIMng::Instance().thinking.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Run(0.5f);
}

std::string PuzzleTest::KeyMove(int moves) {
    // The solver tries moves on a board of its own, which leaves the game on screen as it is.
    ChessMng scratch;
    scratch.GameStart(Fen());
    const auto keys = puzzles::MateSolver(scratch).KeyMoves(moves);
    if (keys.size() != 1) {
        ADD_FAILURE() << keys.size() << " key moves in " << Fen();
        // Still four characters long, so Move can split it after the failure.
        return "a1a1";
    }
    return uci_tools::UciText(keys[0]);
}

std::string PuzzleTest::Fen() {
    return ChessMng::Instance().GenerateFEN();
}

std::string PuzzleTest::Footer() {
    return winPanel().footerBtnTxt->text();
}

std::string PuzzleTest::Stored() {
    // A missing entry reads "absent", which keeps it apart from a stored -1.
    const auto type = SavePackage::instance().exists("GameType")
                          ? std::to_string(SavePackage::instance().load("GameType", -1))
                          : "absent";
    std::string solved;
    // Solved and unsolved entries both appear: 100 solved and 101 not gives "100+ 101- ".
    for (const auto& [id, done] : PlayerData::Instance().ChallengeData)
        solved += std::to_string(id) + (done ? "+ " : "- ");
    return SerializerManager::Serialize(GameData::Instance()) + "\n" + solved + "\n" +
           SerializerManager::Serialize(PlayerData::Instance()) + "\nReachedLevel " +
           std::to_string(PreferenceStore::instance().getInt("ReachedLevel", -1)) + "\nGameType " +
           type + "\nPuzzleStars " + PreferenceStore::instance().getString("PuzzleStars");
}
