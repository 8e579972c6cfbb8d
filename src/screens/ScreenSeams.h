#pragma once

#include <functional>

// Where the board screen hands over to the screens around it without including them. UIManager
// sets the hooks; without it (a game started straight on the board) the defaults keep the game
// playable.
struct ScreenSeams {
    // UIManager's game type: puzzles or plain games.
    enum class GameType { PuzzleMode = 0, SimpleMode = 1 };

    // UIManager.gameType. Default: SimpleMode.
    static inline std::function<GameType()> CurrentGameType;
    // The new-game window. Default: a new game with the current settings, unless one is running.
    static inline std::function<void()> ShowNewGameWindow;
    // The home panel ("Main Menu"). Default: as ShowNewGameWindow.
    static inline std::function<void()> ShowHome;
    // The puzzle map after a solved puzzle ("Next"). Default: as ShowNewGameWindow.
    static inline std::function<void()> ShowPuzzleMap;

    static GameType gameType();
    static void newGameWindow();
    static void home();
    static void puzzleMap();
};
