#include "board/GameEnding.h"

#include "board/BoardUIMng.h"
#include "board/GamePgn.h"
#include "board/PromotionPanel.h"
#include "board/WinPanel.h"
#include "platform/scene/Node.h"
#include "rules/ChessMng.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "ui/PanelUIMng.h"

using namespace platform;

void GameEnding::Start(GameEndInfo info) {
    // The person's time ran out: no record counts it, but a winning streak ends there.
    if (info == GameEndInfo::TimeOut && GameData::Instance().IsPlayerRound())
        PlayerData::Instance().CountLoss();
    endSequence_ = board_.startSequence(ShowGameEnd(info));
}

void GameEnding::Reset() {
    if (board_.winPanel) board_.winPanel->HideRibbon();
    resigned_ = false;
    lastResult_.reset();
}

bool GameEnding::CheckGameEnd() {
    GameData& data = GameData::Instance();
    PlayerData& player = PlayerData::Instance();
    auto end = [this](GameEndInfo info) {
        Start(info);
        return true;
    };
    if (board_.chessMng->CheckMate()) {
        if (data.IsChallenge && !data.IsPlayerRound()) {
            player.ChallengeData[data.ChallengeID] = true;
            if (player.ChallengeTotalGame == 0) player.ChallengeTotalGame = 1;
        }
        player.UpdateStatistics(GameEndInfo::Win);
        return end(GameEndInfo::Win);
    }
    if (board_.chessMng->CheckStaleMate()) {
        player.UpdateStatistics(GameEndInfo::Stalemate);
        return end(GameEndInfo::Stalemate);
    }
    struct DrawRule {
        bool holds;
        GameEndInfo info;
    };
    const DrawRule draws[] = {
        {board_.chessMng->InsufficientMaterial(), GameEndInfo::InsufficientMaterial},
        {board_.chessMng->ThreefoldRepeat(), GameEndInfo::ThreefoldRepeat},
        {board_.chessMng->HalfRound >= 100, GameEndInfo::FiftyRoundDraw},
    };
    for (const DrawRule& rule : draws) {
        if (!rule.holds) continue;
        player.UpdateStatistics(GameEndInfo::Draw);
        return end(rule.info);
    }
    if (data.IsChallenge && board_.chessMng->Turn &&
        board_.chessMng->Round > data.ChallengeMovecount) {
        if (player.ChallengeTotalGame == 0) player.ChallengeTotalGame = 1;
        return end(GameEndInfo::Fail);
    }
    return false;
}

Sequence GameEnding::ShowGameEnd(GameEndInfo info) {
    return ShowResult(info);
}

Sequence GameEnding::ShowResult(GameResult result) {
    GameData::Instance().GameState = GameState::GameEnd;
    lastResult_ = result;
    board_.Saver().StoreEnded();
    GamePgn::WriteFinished();
    board_.CloseGamePanels();
    board_.PiecesInactive();
    board_.ShowTurn();
    co_await platform::wait(board_.MoveTime + 0.2f);
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->Show<WinPanel>(PanelType::WinPanel, result);
}

void GameEnding::CancelGameEnd() {
    endSequence_.stop();
    lastResult_.reset();
    if (board_.winPanel && board_.winPanel->node().activeSelf()) board_.winPanel->Dismiss();
}

void GameEnding::Resign() {
    GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing) return;
    board_.StopComputer();
    board_.Computer().ClearHint();
    board_.PiecesBlock(true);
    resigned_ = true;
    if (data.IsChallenge) {
        endSequence_ = board_.startSequence(ShowResult(GameEndInfo::Fail));
        return;
    }
    // The game was counted when it started; without a win or a draw it stands as a loss.
    PlayerData::Instance().CountLoss();
    const bool white = data.IsOnePlayer ? data.PlayerColor() : board_.chessMng->Turn;
    endSequence_ = board_.startSequence(ShowResult(Resignation{white}));
}

bool GameEnding::ShowResultAgain() {
    if (GameData::Instance().GameState != GameState::GameEnd || !lastResult_.has_value())
        return false;
    // Still on its way in, or up already.
    if (endSequence_.running() || (board_.winPanel && board_.winPanel->node().activeSelf()))
        return true;
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->Show<WinPanel>(PanelType::WinPanel, *lastResult_);
    return true;
}
