#pragma once

#include "ai/SearchLimits.h"
#include "platform/sequence/Sequence.h"

class BoardUIMng;

// The computer's move and the hint: both ask the search worker for a move and poll for it once
// a frame, so the board never waits on the worker thread.
class BoardComputer {
public:
    explicit BoardComputer(BoardUIMng& board) : board_(board) {}

    // The computer's turn after its pause; replaces one under way.
    void Start();
    bool Running() const { return aiSequence_.running(); }
    platform::Sequence AiPlay();
    platform::Sequence ComputerMove();
    void GetHint();
    platform::Sequence TryGetMove();
    // Seconds the computer may think: its clock / 30 plus the increment.
    float TimeBudget() const;
    // The game's level, side and running clocks, for the search.
    static SearchLimits GameLimits();
    // Ends the computer's turn and the hint sequences without playing or showing their move.
    void StopComputerTurn();
    // Both sequences end; the hint's state is left to the caller.
    void Stop();
    bool hintThinking() const { return hintThinking_; }
    void ClearHint() { hintThinking_ = false; }

private:
    // In the browser, when a strong level could not fetch its engine: says so once.
    static void TellIfEngineMissing();

    BoardUIMng& board_;
    platform::SequenceHandle aiSequence_, hintSequence_;
    bool hintThinking_ = false;
};
