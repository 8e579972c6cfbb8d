/*
 * Turns a verdict from the rules, a time-out or a resignation into a stored result and a result
 * panel. The player's record is counted before the end sequence starts; the sequence then sets
 * GameEnd, keeps the result in lastResult_, has the game saved and written, and shows the panel
 * after a short wait. endSequence_ lets a take-back stop a sequence that is still waiting, and
 * lastResult_ lets the panel be shown again.
 */
#include "board/GameEnding.h"

#include "board/BoardClocks.h"
#include "board/BoardComputer.h"
#include "board/GamePgn.h"
#include "board/GameSaver.h"
#include "board/PromotionPanel.h"
#include "board/WinPanel.h"
#include "platform/scene/Behaviour.h"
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
    endSequence_ = game_.runner.startSequence(ShowGameEnd(info));
}

// resigned_ must be cleared here: GamePageMng::ClickUndo refuses to take back an ended game while
// it is set.
void GameEnding::Reset() {
    if (game_.winPanel) game_.winPanel->HideRibbon();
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
    // Mate is tested before the draw rules, so a mating move that also brings HalfRound to 100 is
    // a win and not a draw.
    if (game_.chess->CheckMate()) {
        if (data.IsChallenge && !data.IsPlayerRound()) {
            player.ChallengeData[data.ChallengeID] = true;
            if (player.ChallengeTotalGame == 0) player.ChallengeTotalGame = 1;
        }
        player.UpdateStatistics(GameEndInfo::Win);
        return end(GameEndInfo::Win);
    }
    if (game_.chess->CheckStaleMate()) {
        player.UpdateStatistics(GameEndInfo::Stalemate);
        return end(GameEndInfo::Stalemate);
    }
    struct DrawRule {
        bool holds;
        GameEndInfo info;
    };
    // The first rule that holds names the reason on the panel; the record counts all three alike
    // as a draw.
    const DrawRule draws[] = {
        {game_.chess->InsufficientMaterial(), GameEndInfo::InsufficientMaterial},
        {game_.chess->ThreefoldRepeat(), GameEndInfo::ThreefoldRepeat},
        {game_.chess->HalfRound >= 100, GameEndInfo::FiftyRoundDraw},
    };
    for (const DrawRule& rule : draws) {
        if (!rule.holds) continue;
        player.UpdateStatistics(GameEndInfo::Draw);
        return end(rule.info);
    }
    // With ChallengeMovecount 2, play goes on in Round 2 and fails at Round 3 with White to move.
    // Mate was tested above, so a mate on the last allowed move still solves the puzzle.
    if (data.IsChallenge && game_.chess->Turn && game_.chess->Round > data.ChallengeMovecount) {
        if (player.ChallengeTotalGame == 0) player.ChallengeTotalGame = 1;
        return end(GameEndInfo::Fail);
    }
    return false;
}

Sequence GameEnding::ShowGameEnd(GameEndInfo info) {
    return ShowResult(info);
}

Sequence GameEnding::ShowResult(GameResult result) {
    // The state comes first because GamePgn gives a resignation or a time-out as the result only
    // once it is GameEnd.
    GameData::Instance().GameState = GameState::GameEnd;
    lastResult_ = result;
    saver_.StoreEnded();
    GamePgn::WriteFinished();
    events_.closeGamePanels();
    events_.piecesInactive();
    clocks_.ShowTurn();
    co_await platform::wait(game_.moveTime + 0.2f);
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->Show<WinPanel>(PanelType::WinPanel, result);
}

void GameEnding::CancelGameEnd() {
    endSequence_.stop();
    lastResult_.reset();
    if (game_.winPanel && game_.winPanel->node().activeSelf()) game_.winPanel->Dismiss();
}

void GameEnding::Resign() {
    GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing) return;
    events_.stopGame();
    computer_.ClearHint();
    events_.piecesBlock(true);
    resigned_ = true;
    if (data.IsChallenge) {
        endSequence_ = game_.runner.startSequence(ShowResult(GameEndInfo::Fail));
        return;
    }
    // The game was counted when it started; without a win or a draw it stands as a loss.
    PlayerData::Instance().CountLoss();
    // PlayerColor() true makes this Resignation{true}, White giving up, which the PGN writes as
    // "0-1".
    const bool white = data.IsOnePlayer ? data.PlayerColor() : game_.chess->Turn;
    endSequence_ = game_.runner.startSequence(ShowResult(Resignation{white}));
}

bool GameEnding::ShowResultAgain() {
    if (GameData::Instance().GameState != GameState::GameEnd || !lastResult_.has_value())
        return false;
    // Still on its way in, or up already.
    if (endSequence_.running() || (game_.winPanel && game_.winPanel->node().activeSelf()))
        return true;
    if (PanelUIMng* panels = PanelUIMng::Instance())
        panels->Show<WinPanel>(PanelType::WinPanel, *lastResult_);
    return true;
}
