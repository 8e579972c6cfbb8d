/*
 * Reads a new set-up out of the record; while IsChallenge is set, the accessors give the puzzle's
 * values.
 */
#include "state/GameSetup.h"

#include "state/GameData.h"

GameSetup GameSetup::Of(const GameData& data) {
    return {data.IsOnePlayer ? GameMode::VsComputer : GameMode::TwoPlayers, data.Difficulty(),
            data.PlayerColor(), data.TimerSetting(), data.AddTimeSetting()};
}
