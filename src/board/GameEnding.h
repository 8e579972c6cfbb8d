#pragma once

#include <optional>

#include "board/BoardGame.h"
#include "board/GameResult.h"
#include "platform/sequence/Sequence.h"
#include "state/GameEndInfo.h"

class BoardClocks;
class BoardComputer;
class GameSaver;

// The end of a game: the rules' verdict after a move, a time-out or a resignation, the player
// record's count, and the result panel shown then and on request again.
class GameEnding {
public:
    GameEnding(BoardGame game, const BoardEvents& events, BoardClocks& clocks,
               BoardComputer& computer, GameSaver& saver)
        : game_(game), events_(events), clocks_(clocks), computer_(computer), saver_(saver) {}

    bool CheckGameEnd();
    platform::Sequence ShowGameEnd(GameEndInfo info);
    // Starts the end sequence for that verdict.
    void Start(GameEndInfo info);
    // A game taken back after its end shows no game-end panel, and closes one that is up.
    void CancelGameEnd();
    // The person to move gives up; in a two-player game the side to move does.
    void Resign();
    bool ShowResultAgain();
    bool Resigned() const { return resigned_; }
    // A new game: nothing has ended.
    void Reset();
    void Stop() { endSequence_.stop(); }

private:
    platform::Sequence ShowResult(GameResult result);

    BoardGame game_;
    const BoardEvents& events_;
    BoardClocks& clocks_;
    BoardComputer& computer_;
    GameSaver& saver_;
    std::optional<GameResult> lastResult_;
    bool resigned_ = false;
    platform::SequenceHandle endSequence_;
};
