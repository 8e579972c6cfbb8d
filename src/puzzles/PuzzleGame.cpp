/*
 * Checks puzzle files, starts them on the board and works out from GameData's ChallengeID which
 * puzzle is on. A start goes from Launch, which gets the board on screen, to Start, which reads
 * the file and sets up the game; Replay, Current, OpenNext and RecordSolve then work from
 * ChallengeID. Ids below FirstListId are map levels, the others list puzzles. The current level,
 * reached level and game type live in PuzzleHome while one is registered and in local variables
 * otherwise.
 */
#include "puzzles/PuzzleGame.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "Language/LanguageService.h"
#include "board/BoardUIMng.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/ResourceLoader.h"
#include "platform/base/SavePackage.h"
#include "puzzles/PlayWindow.h"
#include "puzzles/PuzzleHome.h"
#include "puzzles/PuzzlePage.h"
#include "puzzles/PuzzleStars.h"
#include "rules/ChessMng.h"
#include "services/AdManager.h"
#include "state/GameData.h"
#include "ui/AlertPanel.h"
#include "ui/PanelUIMng.h"
#include "ui/UiText.h"

using namespace platform;

namespace {

int mapLevel = 1;
int reachedLevel = 1;
ScreenSeams::GameType currentType = ScreenSeams::GameType::SimpleMode;

// FEN field 6; 1 when the text has none.
int Fullmove(const std::string& fen) {
    // Five fields are read past to reach the sixth, so a FEN ending in "w - - 0 10" gives 10.
    std::istringstream fields(fen);
    std::string skipped;
    for (int i = 0; i < 5; ++i) fields >> skipped;
    int round = 1;
    return fields >> round ? round : 1;
}

// A scratch board for judging level files: the game's own board may be in the middle of one.
ChessMng& Scratch() {
    static const std::unique_ptr<ChessMng> board = std::make_unique<ChessMng>();
    return *board;
}

bool IsMapGame() {
    return GameData::Instance().ChallengeID < PuzzleGame::FirstListId;
}

}  // namespace

// The home screen keeps them when it is there; the board screen alone has these.
int& PuzzleGame::puzzleModeLevel() {
    PuzzleHome* home = PuzzleHome::Current();
    return home ? home->puzzleModeLevel : mapLevel;
}

int& PuzzleGame::puzzleModeReachedLevel() {
    PuzzleHome* home = PuzzleHome::Current();
    return home ? home->puzzleModeReachedLevel : reachedLevel;
}

ScreenSeams::GameType& PuzzleGame::gameType() {
    PuzzleHome* home = PuzzleHome::Current();
    return home ? home->gameType : currentType;
}

// The first way that applies runs start: at once on the board, through the OpenBoard hook, behind
// the home screen's overlay, or at once when there is no home screen or overlay. The ad call
// belongs to the overlay path alone.
void PuzzleGame::Launch(std::function<void()> start, bool onBoard) {
    gameType() = ScreenSeams::GameType::PuzzleMode;
    SavePackage::instance().save("GameType", ScreenSeams::GameType::PuzzleMode);
    if (onBoard) return start();
    if (OpenBoard) return OpenBoard(std::move(start));
    PuzzleHome* home = PuzzleHome::Current();
    if (!home) return start();
    // Passed as a copy, not moved, because after a false return start still has to be run here.
    if (!home->OpenBoardForPuzzle(start)) return start();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInt();
}

int PuzzleGame::StoredReachedLevel() {
    const int stored = PreferenceStore::instance().getInt("ReachedLevel", 1);
    if (stored >= 1) return stored;
    Log::warning("ReachedLevel " + std::to_string(stored) + " is no level; 1 is used");
    return 1;
}

std::optional<std::string> PuzzleGame::ReadLevel(int file) {
    const std::string path = "PuzzleLevels/" + std::to_string(file);
    std::optional<std::string> text = ResourceLoader().loadText(path);
    if (!text) {
        Log::error("Puzzle level file not found: " + path);
        return std::nullopt;
    }
    ChessMng& board = Scratch();
    if (!board.Load(*text)) {
        Log::error("Puzzle level file refused by the rules: " + path);
        return std::nullopt;
    }
    // Turn is true when White is to move.
    if (!board.Turn || board.GameOver()) {
        Log::error("Puzzle level file is no puzzle for White: " + path);
        return std::nullopt;
    }
    return text;
}

int PuzzleGame::MovesOf(const std::string& fen, int file) {
    // File 11 with fullmove 10 gives 11 - 10 + 1 = 2 moves. A fullmove above the file number would
    // give 0 or less, hence the floor of 1.
    return std::max(1, file - Fullmove(fen) + 1);
}

std::string PuzzleGame::Text(std::string_view key, std::string_view fallback,
                             const std::vector<std::string>& values) {
    return LanguageService::Instance().GetFromFile(TextFile, key, fallback, values);
}

void PuzzleGame::AlertUnreadable() {
    const std::string text = Text("Puzzle.Unreadable", "This puzzle cannot be opened.");
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->Show<AlertPanel>(PanelType::AlertPanel, text);
}

std::string PuzzleGame::KindText(int moves) {
    if (moves <= 1) return UiText::Get("Challenge.OneMoveDown", "One Move");
    if (moves == 2) return UiText::Get("Challenge.TwoMoveDown", "Two Move");
    return Text("Puzzle.ThreeMove", "Three Move");
}

bool PuzzleGame::Start(int id, int level) {
    const std::optional<std::string> fen = ReadLevel(id);
    BoardUIMng* board = BoardUIMng::Instance();
    // Both checks come before the first change, so a failed start leaves the current level and
    // ReturnToList as they were.
    if (!fen || !board) {
        AlertUnreadable();
        return false;
    }
    if (level > 0) puzzleModeLevel() = level;
    ReturnToList = level == 0;
    PuzzleStars::BeginAttempt();
    // A puzzle's file number also tells how many moves it gives.
    board->StartNewGame(GameSetup::Puzzle({*fen, id, id}));
    return true;
}

void PuzzleGame::Replay() {
    const std::optional<std::string> fen = ReadLevel(Current().file);
    BoardUIMng* board = BoardUIMng::Instance();
    if (!fen || !board) return AlertUnreadable();
    PuzzleStars::NoteRetry();
    board->StartChallengeGame(*fen);
}

ScreenSeams::PuzzleLevel PuzzleGame::Current() {
    const GameData& data = GameData::Instance();
    const int id = data.ChallengeID;
    if (!IsMapGame()) {
        const bool oneMove = id < 200;
        // Id 103 becomes number 4 and id 203 number 14, matching the labels in the challenge list.
        return {id % 100 + (oneMove ? 1 : 11), KindText(oneMove ? 1 : 2), id, false,
                oneMove ? 1 : 2};
    }
    // A game resumed from an earlier run carries its level only in ChallengeID.
    const int level = puzzleModeLevel() - 1 == id ? puzzleModeLevel() : id + 1;
    // Read without ReadLevel's checks, since the text is needed only for its fullmove number; a
    // missing file counts as 1 move.
    const std::optional<std::string> fen =
        ResourceLoader().loadText("PuzzleLevels/" + std::to_string(id));
    const int moves = fen ? MovesOf(*fen, data.ChallengeMovecount) : 1;
    // The stored value, which the map's copy mirrors once built: a game resumed before the map
    // was shown in this run must not open the wrong level.
    return {level, KindText(moves), id, level == StoredReachedLevel(), moves};
}

bool PuzzleGame::OpenNext() {
    PanelUIMng* panels = PanelUIMng::Instance();
    if (!IsMapGame() || !panels) return false;
    PlayWindow* window = panels->Find<PlayWindow>();
    if (!window) return false;
    // After level 12 the window offers 13, opened as over the board so that a start there runs at
    // once; after the last map level there is no next.
    const int next = Current().number + 1;
    if (next > PuzzlePage::Levels) return false;
    window->show(next, true);
    return true;
}

void PuzzleGame::RecordSolve() {
    if (IsMapGame()) PuzzleStars::RecordSolve(Current().number);
}
