#pragma once

#include "ai/SearchLimits.h"
#include "board/BoardGame.h"
#include "platform/sequence/Sequence.h"

class BoardClocks;

// The computer's move and the hint: both ask the search worker for a move and poll for it once
// a frame, so the board never waits on the worker thread.
class BoardComputer {
public:
    // The clocks' thinking indicator says when the browser is still fetching the engine.
    BoardComputer(BoardGame game, const BoardEvents& events, BoardClocks& clocks)
        : game_(game), events_(events), clocks_(clocks) {}

    // The computer's turn after its pause; replaces one under way.
    void Start();
    bool Running() const { return aiSequence_.running(); }
    platform::Sequence AiPlay();
    platform::Sequence ComputerMove();
    void GetHint();
    platform::Sequence TryGetMove();
    // A game against the computer with the computer's side to move.
    bool ToMove() const;
    // Seconds the computer may think: its clock / 30 plus the increment.
    float TimeBudget() const;
    // The game's level, side and running clocks, for the search.
    static SearchLimits GameLimits();
    // Ends the computer's turn and the hint sequences without playing or showing their move.
    void StopComputerTurn();
    // Both sequences end; the hint's state is left to the caller.
    void Stop();
    bool hintThinking() const { return hintThinking_; }
    // The own search plays its lines on the game's position while it thinks (a move or a hint).
    static bool Searching();
    void ClearHint() { hintThinking_ = false; }

private:
    // In the browser, when a strong level could not fetch its engine: says so once.
    static void TellIfEngineMissing();

    BoardGame game_;
    const BoardEvents& events_;
    BoardClocks& clocks_;
    platform::SequenceHandle aiSequence_, hintSequence_;
    bool hintThinking_ = false;
};
