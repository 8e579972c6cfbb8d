#pragma once

#include <string>
#include <utility>

class GameData;

enum class GameMode { VsComputer, TwoPlayers, Puzzle };

// A puzzle on the board: its position, its number (ChallengeID) and the number its count of
// moves comes from (ChallengeMovecount).
struct PuzzleStart {
    std::string fen;
    int id = 0;
    int moves = 0;
};

// How a new game is to be played, built by the window that starts it and handed down to the
// board; the board writes it into the game's record.
struct GameSetup {
    GameMode mode = GameMode::VsComputer;
    int level = 3;  // 1 to 5 the own search, 6 to 10 Stockfish
    bool playerWhite = true;
    int timer = 1;    // the clock choice, 1 to 5; 1 is no clock
    int addTime = 1;  // the seconds added a move, 1 to 5
    // Only for GameMode::Puzzle, which keeps the level, colour and clocks of the record.
    PuzzleStart puzzle{};

    bool OnePlayer() const { return mode != GameMode::TwoPlayers; }

    static GameSetup VsComputer(int level, bool playerWhite, int timer = 1, int addTime = 1) {
        return {GameMode::VsComputer, level, playerWhite, timer, addTime};
    }
    static GameSetup TwoPlayers(int timer = 1, int addTime = 1) {
        return {.mode = GameMode::TwoPlayers, .timer = timer, .addTime = addTime};
    }
    static GameSetup Puzzle(PuzzleStart start) {
        return {.mode = GameMode::Puzzle, .puzzle = std::move(start)};
    }
    // The set-up of the game in the record, for a rematch or a restart.
    static GameSetup Of(const GameData& data);
};
