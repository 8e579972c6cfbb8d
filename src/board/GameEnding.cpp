// The computer's turn, the hint and the end of the game.
#include <any>

#include "ai/ChessAIMng.h"
#include "board/BoardUIMng.h"
#include "board/GamePgn.h"
#include "board/PieceUI.h"
#include "board/PromotionPanel.h"
#include "board/WinPanel.h"
#include "platform/scene/Node.h"
#include "rules/ChessMng.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

float BoardUIMng::TimeBudget() const {
    const GameData& data = GameData::Instance();
    const float left = chessMng->Turn ? data.Timer1 : data.Timer2;
    return left / 30 + Config::SecMoveSet[std::clamp(data.AddTimeSetting(), 1, 5) - 1];
}

Sequence BoardUIMng::AiPlay() {
    co_await platform::wait(0.6f);
    PiecesInactive();
    co_await ComputerMove();
}

Sequence BoardUIMng::ComputerMove() {
    ChessAIMng& ai = ChessAIMng::Instance();
    co_await platform::wait(MoveTime);
    ai.GetMove(TimeBudget(), true);
    while (ai.thinking.load(std::memory_order_acquire)) {
        co_await platform::nextFrame();
        if (ai.ForceQuit) co_return;
    }
    // A clock that ran out while the computer thought has ended the game already.
    if (ai.ForceQuit || GameData::Instance().GameState != GameState::Playing) co_return;
    ShowMove(ai.resultMove);
}

void BoardUIMng::StopComputerTurn() {
    aiSequence_.stop();
    if (hintSequence_.running()) {
        hintSequence_.stop();
        hintThinking = false;
        PiecesBlock(true);
    }
}

void BoardUIMng::GetHint() {
    if (ChessAIMng::Instance().thinking.load(std::memory_order_acquire)) return;
    // On the computer's turn its own search is about to start; a hint would take its place.
    if (CheckComputerPlay()) return;
    hintSequence_ = startSequence(TryGetMove());
}

Sequence BoardUIMng::TryGetMove() {
    ChessAIMng& ai = ChessAIMng::Instance();
    hintThinking = true;
    PiecesBlock(false);
    // No cell may take a move while the worker owns the board.
    ClearRange();
    ai.GetMove(TimeBudget(), false);
    while (ai.thinking.load(std::memory_order_acquire)) co_await platform::nextFrame();
    // A take-back stopped the search: its move is not a hint for the position now shown.
    if (!ai.ForceQuit) ShowRangeInBoard(ai.resultMove);
    hintThinking = false;
    PiecesBlock(true);
}

bool BoardUIMng::CheckGameEnd() {
    GameData& data = GameData::Instance();
    PlayerData& player = PlayerData::Instance();
    auto end = [this](GameEndInfo info) {
        endSequence_ = startSequence(ShowGameEnd(info));
        return true;
    };
    if (chessMng->CheckMate()) {
        if (data.IsChallenge && !data.IsPlayerRound()) {
            player.ChallengeData[data.ChallengeID] = true;
            if (player.ChallengeTotalGame == 0) player.ChallengeTotalGame = 1;
        }
        player.UpdateStatistics(GameEndInfo::Win);
        return end(GameEndInfo::Win);
    }
    if (chessMng->CheckStaleMate()) {
        player.UpdateStatistics(GameEndInfo::Stalemate);
        return end(GameEndInfo::Stalemate);
    }
    struct DrawRule {
        bool holds;
        GameEndInfo info;
    };
    const DrawRule draws[] = {
        {chessMng->InsufficientMaterial(), GameEndInfo::InsufficientMaterial},
        {chessMng->ThreefoldRepeat(), GameEndInfo::ThreefoldRepeat},
        {chessMng->HalfRound >= 100, GameEndInfo::FiftyRoundDraw},
    };
    for (const DrawRule& rule : draws) {
        if (!rule.holds) continue;
        player.UpdateStatistics(GameEndInfo::Draw);
        return end(rule.info);
    }
    if (data.IsChallenge && chessMng->Turn && chessMng->Round > data.ChallengeMovecount) {
        if (player.ChallengeTotalGame == 0) player.ChallengeTotalGame = 1;
        return end(GameEndInfo::Fail);
    }
    return false;
}

Sequence BoardUIMng::ShowGameEnd(GameEndInfo info) {
    return ShowResult(info);
}

Sequence BoardUIMng::ShowResult(std::any result) {
    GameData::Instance().GameState = GameState::GameEnd;
    lastResult_ = result;
    GamePgn::WriteFinished();
    CloseGamePanels();
    PiecesInactive();
    ShowTurn();
    co_await platform::wait(MoveTime + 0.2f);
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Show(PanelType::WinPanel, result);
}

void BoardUIMng::CancelGameEnd() {
    endSequence_.stop();
    lastResult_.reset();
    if (winPanel && winPanel->node().activeSelf()) winPanel->Close();
}

void BoardUIMng::CloseGamePanels() {
    if (promotionPanel && promotionPanel->node().activeSelf()) promotionPanel->Hide();
}

void BoardUIMng::Resign() {
    GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing) return;
    StopComputer();
    hintThinking = false;
    PiecesBlock(true);
    resigned_ = true;
    if (data.IsChallenge) {
        endSequence_ = startSequence(ShowResult(GameEndInfo::Fail));
        return;
    }
    // The game was counted when it started; without a win or a draw it stands as a loss.
    const bool white = data.IsOnePlayer ? data.PlayerColor() : chessMng->Turn;
    endSequence_ = startSequence(ShowResult(Resignation{white}));
}

bool BoardUIMng::ShowResultAgain() {
    if (GameData::Instance().GameState != GameState::GameEnd || !lastResult_.has_value())
        return false;
    // Still on its way in, or up already.
    if (endSequence_.running() || (winPanel && winPanel->node().activeSelf())) return true;
    if (PanelUIMng* panels = PanelUIMng::Instance()) panels->Show(PanelType::WinPanel, lastResult_);
    return true;
}
