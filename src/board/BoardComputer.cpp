#include "board/BoardComputer.h"

#include <algorithm>

#include "Language/LanguageService.h"
#include "ai/ChessAIMng.h"
#include "board/BoardClocks.h"
#include "engine/UciTransport.h"
#include "platform/scene/Behaviour.h"
#include "rules/ChessMng.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "ui/AlertPanel.h"
#include "ui/PanelUIMng.h"

using namespace platform;

void BoardComputer::Start() {
    aiSequence_ = game_.runner.startSequence(AiPlay());
}

float BoardComputer::TimeBudget() const {
    const GameData& data = GameData::Instance();
    const float left = game_.chess->Turn ? data.Timer1 : data.Timer2;
    return left / 30 + Config::SecMoveSet[std::clamp(data.AddTimeSetting(), 1, 5) - 1];
}

bool BoardComputer::Searching() {
    return ChessAIMng::Instance().thinking.load(std::memory_order_acquire);
}

bool BoardComputer::ToMove() const {
    const GameData& data = GameData::Instance();
    return data.IsOnePlayer && data.PlayerColor() != game_.chess->Turn;
}

SearchLimits BoardComputer::GameLimits() {
    const GameData& data = GameData::Instance();
    return {.level = data.Difficulty(),
            .playerWhite = data.PlayerColor(),
            .clocked = data.TimerSetting() != 1,
            .whiteClock = &data.Timer1,
            .blackClock = &data.Timer2};
}

Sequence BoardComputer::AiPlay() {
    co_await platform::wait(0.6f);
    events_.piecesInactive();
    co_await ComputerMove();
}

Sequence BoardComputer::ComputerMove() {
    ChessAIMng& ai = ChessAIMng::Instance();
    co_await platform::wait(game_.moveTime);
    ai.SetLimits(GameLimits());
    ai.GetMove(TimeBudget(), true);
    while (ai.thinking.load(std::memory_order_acquire)) {
        clocks_.ShowFetching(engine::UciTransport::Fetching());
        co_await platform::nextFrame();
        if (ai.ForceQuit) co_return;
    }
    clocks_.ShowFetching(false);
    TellIfEngineMissing();
    // A clock that ran out while the computer thought has ended the game already.
    if (ai.ForceQuit || GameData::Instance().GameState != GameState::Playing) co_return;
    events_.play(ai.resultMove);
}

void BoardComputer::TellIfEngineMissing() {
    // Once a visit: the levels keep playing as Expert until the engine can be fetched.
    static bool told = false;
    if (told || GameData::Instance().Difficulty() <= Config::OwnLevelCount ||
        !engine::UciTransport::FetchFailed())
        return;
    PanelUIMng* panels = PanelUIMng::Instance();
    if (!panels) return;
    told = true;
    panels->Show<AlertPanel>(
        PanelType::AlertPanel,
        LanguageService::Instance().GetFromFile(
            "BoardExtra", "EngineFailed",
            "The engine could not be loaded (are you offline?). This level plays as Expert until "
            "it can be."));
}

void BoardComputer::StopComputerTurn() {
    aiSequence_.stop();
    if (hintSequence_.running()) {
        hintSequence_.stop();
        hintThinking_ = false;
        events_.piecesBlock(true);
    }
}

void BoardComputer::Stop() {
    aiSequence_.stop();
    hintSequence_.stop();
}

void BoardComputer::GetHint() {
    if (ChessAIMng::Instance().thinking.load(std::memory_order_acquire)) return;
    // On the computer's turn its own search is about to start; a hint would take its place.
    if (ToMove()) return;
    hintSequence_ = game_.runner.startSequence(TryGetMove());
}

Sequence BoardComputer::TryGetMove() {
    ChessAIMng& ai = ChessAIMng::Instance();
    hintThinking_ = true;
    events_.piecesBlock(false);
    // No cell may take a move while the worker owns the board.
    events_.clearRange();
    ai.SetLimits(GameLimits());
    ai.GetMove(TimeBudget(), false);
    while (ai.thinking.load(std::memory_order_acquire)) co_await platform::nextFrame();
    // A take-back stopped the search: its move is not a hint for the position now shown.
    if (!ai.ForceQuit) events_.showHint(ai.resultMove);
    hintThinking_ = false;
    events_.piecesBlock(true);
}
