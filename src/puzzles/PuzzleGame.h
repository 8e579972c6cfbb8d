#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/ScreenSeams.h"

// Starts puzzles from their level files and tells the board screen which puzzle is on: the
// map's levels (file = level - 1) and the challenge list's (file = identifier).
class PuzzleGame {
public:
    static constexpr std::string_view TextFile = "Puzzle";
    static constexpr int FirstListId = 100;

    // The map level being played (from 1) and the highest open level when the map was built.
    static int& puzzleModeLevel();
    static int& puzzleModeReachedLevel();
    // "ReachedLevel", 1 when absent or not a level number.
    static int StoredReachedLevel();

    // UIManager's game type until the home screen owns it.
    static ScreenSeams::GameType& gameType();
    // A puzzle start from the screens: the game type becomes PuzzleMode (and is stored), then
    // `start` runs through OpenBoard.
    // On the board already (the next level after a solved one), `start` runs at once.
    static void Launch(std::function<void()> start, bool onBoard = false);

    // The last puzzle came from the challenge list: the page opens the list again on its
    // return, with the new badge.
    static inline bool ReturnToList = false;

    // Runs a puzzle start where the board screen can be seen. Default: behind the home
    // screen's loading overlay, or at once without one.
    static inline std::function<void(std::function<void()> start)> OpenBoard;
    static void SetOpenBoard(std::function<void(std::function<void()> start)> open) {
        OpenBoard = std::move(open);
    }

    // The level file's text when the game can play it: present, a position the rules accept,
    // White to move and not already over. Otherwise nothing, with a log line.
    static std::optional<std::string> ReadLevel(int file);
    // How many moves White gets in a level (the move limit of its file).
    static int MovesOf(const std::string& fen, int file);
    // The player is told that a level cannot be opened.
    static void AlertUnreadable();

    // Starts the level file as puzzle `id` (ChallengeID, ChallengeMovecount); mapLevel 0 for
    // the challenge list. False, and nothing changed, when the file cannot be played.
    static bool Start(int id, int mapLevel);
    // Retry: the current puzzle's file again, ChallengeID and ChallengeMovecount kept.
    static void Replay();
    static ScreenSeams::PuzzleLevel Current();
    // The play window of the map level after the one just solved, over the board; false
    // after a puzzle of the list or the map's last level.
    static bool OpenNext();
    // The stars of a map level the person just solved; other puzzles keep none.
    static void RecordSolve();
    // The text of a puzzle kind by its number of moves.
    static std::string KindText(int moves);
    static std::string Text(std::string_view key, std::string_view fallback,
                            const std::vector<std::string>& values = {});
};
