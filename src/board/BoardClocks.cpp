/*
 * Runs the two chess clocks and shows on the player cards whose turn it is. UpdateTimer takes the
 * frame's time off the clock of the side in game_.isWhiteMove, redraws it and starts the time-out
 * ending at zero; nextUpdateIn tells how long the display can wait for the next update. The
 * remaining times live in GameData, and a timer setting of 1 means an untimed game, in which no
 * clock is changed. The turn icons spin in endless sequences that have to be stopped through their
 * handles.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/BoardClocks.h"
#include "board/BoardSpeech.h"

#include "Language/LanguageService.h"
#include "Util/UtilTool.h"
#include "board/GameEnding.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "ui/UiKit.h"

using namespace platform;

// Fractions are cut off and negatives count as zero: 65.9 gives "01 : 05" and -0.2 gives "00 :
// 00". Minutes do not roll over into hours, so 3600 gives "60 : 00".
std::string BoardClocks::ClockText(float seconds) {
    const int whole = static_cast<int>(std::max(seconds, 0.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", whole / 60, whole % 60);
    return text;
}

void BoardClocks::ShowClock(bool white, float seconds) {
    Text* text = white ? nodes_.TimerUI1 : nodes_.TimerUI2;
    if (!text) return;
    text->setText(ClockText(seconds));
    const bool running =
        GameData::Instance().GameState == GameState::Playing && game_.isWhiteMove == white;
    // Low time wins over the turn: a clock under LowClock keeps its warning colour even while the
    // other side is moving.
    text->color = seconds < LowClock ? LowClockColor : running ? UiKit::Gold : UiKit::Muted;
}

void BoardClocks::ShowTurn() {
    const GameData& data = GameData::Instance();
    const bool playing = data.GameState == GameState::Playing;
    for (int side = 0; side < 2; ++side) {
        Node* card = nodes_.PlayerCards[side];
        if (!card) continue;
        const bool toMove = playing && game_.isWhiteMove == (side == 0);
        if (auto* fill = card->getComponent<RoundedRect>())
            fill->color = toMove ? TurnCard : IdleCard;
    }
    // An untimed game shows the dashes InitTimer wrote, which ShowClock would overwrite with
    // digits.
    if (data.TimerSetting() != 1) {
        ShowClock(true, data.Timer1);
        ShowClock(false, data.Timer2);
    }
    if (!nodes_.ThinkingIndicator) return;
    const bool computer = playing && data.IsOnePlayer && data.PlayerColor() != game_.isWhiteMove;
    auto* group = nodes_.ThinkingIndicator->getComponent<CanvasGroup>();
    // The fade below loops without end, so the one from an earlier call has to go before a new one
    // starts on the same pill.
    tween::kill(*nodes_.ThinkingIndicator);
    nodes_.ThinkingIndicator->setActive(computer);
    if (!computer || !group) return;
    // On the computer's card; a slow breath, not a spinner: the computer is allowed its time.
    if (Node* card = nodes_.PlayerCards[game_.isWhiteMove ? 0 : 1])
        nodes_.ThinkingIndicator->setParent(*card);
    // A fade cut off midway leaves the alpha anywhere between 0.35 and 1, so each new one starts
    // from full.
    group->alpha = 1;
    tween::fade(*group, 0.35f, 0.9f).setLoops(-1, LoopType::Yoyo).setEase(Ease::InOutSine);
}

void BoardClocks::ShowFetching(bool fetching) {
    if (!nodes_.ThinkingIndicator || fetching == fetching_) return;
    fetching_ = fetching;
    Node* caption = nodes_.ThinkingIndicator->find("Caption");
    Text* text = caption ? caption->getComponent<Text>() : nullptr;
    if (!text) return;
    const LanguageService& language = LanguageService::Instance();
    text->setText(fetching
                      ? language.GetFromFile("BoardExtra", "EngineLoading", "Loading the engine…")
                      : language.GetFromFile("BoardExtra", "Thinking", "Thinking…"));
    // Wider towards the card's middle: its right edge stays where it was.
    Node& pill = *nodes_.ThinkingIndicator;
    const float width = fetching ? FetchingWidth : ThinkingWidth;
    // The position is that of the pill's centre, so a pill that grows by 60 moves 30 to the left,
    // and shrinking back by 60 returns it the same 30.
    pill.anchoredPosition.x -= (width - pill.sizeDelta.x) / 2;
    pill.sizeDelta.x = width;
}

void BoardClocks::InitTimer() {
    const GameData& data = GameData::Instance();
    if (data.TimerSetting() == 1) {
        if (nodes_.TimerUI1) nodes_.TimerUI1->setText("——");
        if (nodes_.TimerUI2) nodes_.TimerUI2->setText("——");
        return;
    }
    ShowClock(true, data.Timer1);
    ShowClock(false, data.Timer2);
}

void BoardClocks::UpdateTimer(float dt) {
    GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing) return;
    // Comes before the clock is chosen, because ending the indicator also copies the turn on the
    // board into isWhiteMove. It runs in untimed and held games too.
    CheckIconRotate(false);
    if (data.TimerSetting() == 1 || held_) return;
    std::atomic<float>& clock = game_.isWhiteMove ? data.Timer1 : data.Timer2;
    const float before = clock;
    clock = clock - dt;
    // True just in the frame that crosses the limit, so the warning is not repeated in each frame.
    // An increment that lifts the clock back over the limit lets it sound again.
    if (before >= LowClock && clock < LowClock && clock > 0)
        events_.announce(BoardSpeech::LowTime(game_.isWhiteMove, clock));
    ShowClock(game_.isWhiteMove, clock);
    // Only the running clock can run out: one an undo left at 0 waits for its increment.
    if (clock <= 0) ending_.Start(GameEndInfo::TimeOut);
}

double BoardClocks::nextUpdateIn() const {
    const GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing) return platform::kIdle;
    // The turn indicator stops in the first frame after the person's turn comes.
    if (IconRotate_) return 0;
    if (data.TimerSetting() == 1) return platform::kIdle;
    // At 12.3 the wait is 0.301, which brings the clock to 11.999 and the text to 11. Without the
    // extra millisecond it would stop at 12.0 and still show 12.
    const double clock = game_.isWhiteMove ? data.Timer1 : data.Timer2;
    // The text shows whole seconds: it changes when the clock drops below the value shown.
    return clock - std::floor(clock) + 1e-3;
}

void BoardClocks::AdjustTimer(bool add) {
    GameData& data = GameData::Instance();
    if (data.TimerSetting() == 1) return;
    // The increment goes to the side whose turn begins; an undo takes it from the other side.
    const bool white = add ? game_.chess->Turn : !game_.chess->Turn;
    std::atomic<float>& clock = white ? data.Timer1 : data.Timer2;
    // Settings 1 to 5 map to entries 0 to 4, and the clamp keeps others inside the table: 0 reads
    // the first entry and 7 the last.
    const float step = Config::SecMoveSet[std::clamp(data.AddTimeSetting(), 1, 5) - 1];
    float value = clock + (add ? step : -step);
    // An undo can take more than is left: 2 seconds less a step of 5 gives 0, not -3.
    if (value < 0) value = 0;
    clock = value;
    ShowClock(white, value);
}

void BoardClocks::ShowClocks(bool timed) {
    if (nodes_.Timer1) nodes_.Timer1->setActive(timed);
    if (nodes_.Timer2) nodes_.Timer2->setActive(timed);
    for (Node* rect : {nodes_.player1NameRect, nodes_.player2NameRect})
        if (rect) rect->anchoredPosition.y = timed ? nameLift_ : 0.0f;
}

void BoardClocks::UpdateTurnIcons() {
    SetPieceIcon(nodes_.ShowPiece[0], last2Move_[0], true, {60, 60}, {36, 72});
    SetPieceIcon(nodes_.ShowPiece[1], last2Move_[1], false, {60, 60}, {36, 72});
}

void BoardClocks::SetPieceIcon(Node* icon, char letter, bool white, Vec2 flat, Vec2 tall) {
    if (!icon) return;
    auto* image = icon->getComponent<Image>();
    if (!image) return;
    // If no sprite is found for the theme and piece, the icon keeps the picture it had.
    if (const Sprite* s = UtilTool::GetSprite(
            "ChessPiece", UtilTool::GetPieceUIPath(GameData::Instance().Theme, letter, white)))
        image->sprite = *s;
    icon->setSize(GameData::Instance().IsTheme3D() ? tall : flat);
}

// One round lasts 1.4 seconds. The sequence holds a reference to the icon, so the node has to
// outlive it.
Sequence BoardClocks::Spin(Node& icon) {
    // For as long as the turn lasts: a stop would read as the side having moved.
    for (;;) {
        co_await platform::wait(0.2f);
        tween::rotate(icon, 180, 0.5f, RotateMode::Beyond360);
        co_await platform::wait(0.5f);
        co_await platform::wait(0.2f);
        tween::rotate(icon, 360, 0.5f, RotateMode::Beyond360);
        co_await platform::wait(0.5f);
        // 360 looks the same as 0, but the next round has to start from 0 for its turn to 180 to
        // go the same way.
        icon.localRotation = 0;
    }
}

void BoardClocks::StartRotate(bool white) {
    Node* icon = nodes_.ShowPiece[white ? 0 : 1];
    if (!icon) return;
    SequenceHandle& handle = white ? wRotate : bRotate;
    // Stopped before the handle is replaced, so that two spins do not turn the same icon.
    handle.stop();
    handle = game_.runner.startSequence(Spin(*icon));
}

void BoardClocks::StopRotate() {
    // The sequences go first so that they start no new turn; the turn already under way is a
    // separate tween, killed below before the icon is set upright.
    wRotate.stop();
    bRotate.stop();
    for (Node* icon : nodes_.ShowPiece) {
        if (!icon) continue;
        tween::kill(*icon, false);
        icon->localRotation = 0;
    }
}

void BoardClocks::RotateIcon(bool color) {
    StopRotate();
    const auto& history = game_.chess->History;
    if (history.empty()) {
        last2Move_ = {'k', 'k'};
    } else {
        const Move& last = history.back().move;
        last2Move_[last.color ? 0 : 1] = last.Piece;
        // Expects color to be the side that did not make the last move, or this would overwrite
        // the entry just set. After a single move the other side has none yet and shows the king.
        last2Move_[color ? 0 : 1] =
            history.size() >= 2 ? history[history.size() - 2].move.Piece : 'k';
    }
    UpdateTurnIcons();
    StartRotate(color);
}

void BoardClocks::CheckIconRotate(bool isStart) {
    if (isStart == IconRotate_) return;
    IconRotate_ = isStart;
    // The turn is copied just when the indicator starts or stops; a call that changes nothing
    // returns above and leaves isWhiteMove as it was.
    game_.isWhiteMove = game_.chess->Turn;
    if (isStart)
        StartRotate(game_.isWhiteMove);
    else
        StopRotate();
}
