#pragma once

#include "board/BoardGame.h"
#include "platform/sequence/Sequence.h"
#include "state/GameState.h"

class BoardComputer;

// Storing the running game: after every move, when the screen leaves it, and when the
// application pauses or quits, with a search that may be running on the worker meanwhile.
class GameSaver {
public:
    GameSaver(BoardGame game, BoardComputer& computer) : game_(game), computer_(computer) {}

    void StartDataSave();
    // Stores the game and writes the stores; then keeps ForceQuit raised until an interrupted
    // search has ended. With resumeComputer, a computer move it abandoned starts again.
    platform::Sequence DataSave(bool resumeComputer);
    void SaveAfterMove();
    void SaveCapturedDict();
    void LoadCapturedDict();
    void Paused();
    void Resumed();
    void Quitting();
    // A new game on the board: its start is counted.
    void Reset() { startTakenBack_ = false; }
    void Stop() { saveSequence_.stop(); }
    // An ended game is stored as ended at once, so no path (resume, relaunch, a kill right
    // after the end) brings it back to be played and counted again.
    void StoreEnded();
    GameState gameStateForPause() const { return gameStateForPause_; }

private:
    // DataSave's storing step.
    void StoreGame();
    // The player record's count of started games of this game's kind.
    int& GameStartCounter();
    void RestartAbandonedComputerMove();

    BoardGame game_;
    BoardComputer& computer_;
    platform::SequenceHandle saveSequence_;
    // A save at the start position took this game's start back; its first move counts it again.
    bool startTakenBack_ = false;
    GameState gameStateForPause_ = GameState::GameStart;
};
