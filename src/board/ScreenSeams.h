#pragma once

#include <functional>
#include <string>

// Where the board screen hands over to the screens around it without including them. The scene
// wires the hooks; without a home screen (a game started straight on the board) the defaults keep
// the game playable.
struct ScreenSeams {
    // UIManager's game type: puzzles or plain games.
    enum class GameType { PuzzleMode = 0, SimpleMode = 1 };

    // The puzzle being played as the puzzle screens know it.
    struct PuzzleLevel {
        int number = 1;          // the level number its texts show
        std::string kind;        // "One Move", "Two Move", ...
        int file = 0;            // the level file a retry reads
        bool opensNext = false;  // solving it opens the next level of the map
        int moves = 1;           // mate in this many of White's moves
    };
    // The screens' answers, all handed over at once by the scene that builds them; an empty one
    // falls back to its default.
    struct Hooks {
        // UIManager.gameType. Default: SimpleMode.
        std::function<GameType()> CurrentGameType{};
        // The new-game window. Default: a new game with the current settings, unless one is
        // running.
        std::function<void()> ShowNewGameWindow{};
        // The home panel ("Main Menu"). Default: as ShowNewGameWindow.
        std::function<void()> ShowHome{};
        // The puzzle map after a solved puzzle ("Next"). Default: as ShowNewGameWindow.
        std::function<void()> ShowPuzzleMap{};
        // "Next" after a solved puzzle: the next map level's play window over the board. False when
        // there is none to open (the puzzle came from the list, or was the last). Default: none.
        std::function<bool()> OpenNextPuzzle{};
        // The settings window. Default: nothing (the board screen alone has none).
        std::function<void()> ShowSettings{};

        // The puzzle being played. Default: guessed from ChallengeID (the map's files and the
        // challenge list's identifiers).
        std::function<PuzzleLevel()> CurrentPuzzle{};
        // Retry: the same puzzle again. Default: its level file, read as it stands.
        std::function<void()> ReplayPuzzle{};
        // The person solved the puzzle on the board / was shown a hint in one. Default: nothing.
        std::function<void()> PuzzleSolved{};
        std::function<void()> PuzzleHintShown{};
    };
    static Hooks hooks;
    static void Wire(Hooks screens) { hooks = std::move(screens); }
    // The analysis board on a game (its PGN): set by that screen while it exists. Empty: the
    // result panel's button does nothing.
    static inline std::function<void(const std::string& pgn)> OpenAnalysis;

    static GameType gameType();
    static void newGameWindow();
    static void home();
    static void puzzleMap();
    static void settings();
};
