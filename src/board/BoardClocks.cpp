// Clocks and the turn indicator.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/BoardUIMng.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RoundedRect.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "ui/UiKit.h"

using namespace platform;

std::string BoardUIMng::ClockText(float seconds) {
    const int whole = static_cast<int>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", whole / 60, whole % 60);
    return text;
}

std::string BoardUIMng::ClockDisplay(float seconds) {
    if (seconds >= LowClock) return ClockText(seconds);
    const int tenths = static_cast<int>(std::max(seconds, 0.0f) * 10);
    char text[32];
    std::snprintf(text, sizeof text, "00 : %02d.%d", tenths / 10, tenths % 10);
    return text;
}

void BoardUIMng::ShowClock(bool white, float seconds) {
    Text* text = white ? TimerUI1 : TimerUI2;
    if (!text) return;
    text->setText(ClockDisplay(seconds));
    const bool running =
        GameData::Instance().GameState == GameState::Playing && isWhiteMove == white;
    text->color = seconds < LowClock ? LowClockColor : running ? UiKit::Gold : UiKit::Muted;
}

void BoardUIMng::ShowTurn() {
    const GameData& data = GameData::Instance();
    const bool playing = data.GameState == GameState::Playing;
    for (int side = 0; side < 2; ++side) {
        Node* card = PlayerCards[side];
        if (!card) continue;
        const bool toMove = playing && isWhiteMove == (side == 0);
        if (auto* fill = card->getComponent<RoundedRect>())
            fill->color = toMove ? TurnCard : IdleCard;
    }
    if (data.TimerSetting() != 1) {
        ShowClock(true, data.Timer1);
        ShowClock(false, data.Timer2);
    }
    if (!ThinkingIndicator) return;
    const bool computer = playing && data.IsOnePlayer && data.PlayerColor() != isWhiteMove;
    auto* group = ThinkingIndicator->getComponent<CanvasGroup>();
    tween::kill(*ThinkingIndicator);
    ThinkingIndicator->setActive(computer);
    if (!computer || !group) return;
    // On the computer's card; a slow breath, not a spinner: the computer is allowed its time.
    if (Node* card = PlayerCards[isWhiteMove ? 0 : 1]) ThinkingIndicator->setParent(*card);
    group->alpha = 1;
    tween::fade(*group, 0.35f, 0.9f).setLoops(-1, LoopType::Yoyo).setEase(Ease::InOutSine);
}

void BoardUIMng::InitTimer() {
    const GameData& data = GameData::Instance();
    if (data.TimerSetting() == 1) {
        if (TimerUI1) TimerUI1->setText("——");
        if (TimerUI2) TimerUI2->setText("——");
        return;
    }
    ShowClock(true, data.Timer1);
    ShowClock(false, data.Timer2);
}

void BoardUIMng::UpdateTimer(float dt) {
    GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing) return;
    CheckIconRotate(false);
    if (data.TimerSetting() == 1) return;
    std::atomic<float>& clock = isWhiteMove ? data.Timer1 : data.Timer2;
    clock = clock - dt;
    ShowClock(isWhiteMove, clock);
    // Only the running clock can run out: one an undo left at 0 waits for its increment.
    if (clock <= 0) endSequence_ = startSequence(ShowGameEnd(GameEndInfo::TimeOut));
}

double BoardUIMng::nextUpdateIn() const {
    const GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing) return platform::kIdle;
    // The turn indicator stops in the first frame after the person's turn comes.
    if (IconRotate) return 0;
    if (data.TimerSetting() == 1) return platform::kIdle;
    const double clock = isWhiteMove ? data.Timer1 : data.Timer2;
    // The text shows whole seconds, tenths once the clock is low: it changes when the clock
    // drops below the value shown (or reaches the low mark).
    const double shown = clock >= LowClock ? std::max(std::floor(clock), double(LowClock))
                                           : std::floor(clock * 10) / 10;
    return clock - shown + 1e-3;
}

void BoardUIMng::AdjustTimer(bool add) {
    GameData& data = GameData::Instance();
    if (data.TimerSetting() == 1) return;
    // The increment goes to the side whose turn begins; an undo takes it from the other side.
    const bool white = add ? chessMng->Turn : !chessMng->Turn;
    std::atomic<float>& clock = white ? data.Timer1 : data.Timer2;
    const float step = Config::SecMoveSet[std::clamp(data.AddTimeSetting(), 1, 5) - 1];
    float value = clock + (add ? step : -step);
    if (value < 0) value = 0;
    clock = value;
    ShowClock(white, value);
}

Sequence BoardUIMng::Spin(Node& icon) {
    // A few turns say whose move it is; spinning on while the person thinks would keep the
    // screen drawing (and a phone's battery draining) for nothing. The card stays highlighted.
    for (int cycle = 0; cycle < TurnSpinCycles; ++cycle) {
        co_await platform::wait(0.2f);
        tween::rotate(icon, 180, 0.5f, RotateMode::Beyond360);
        co_await platform::wait(0.5f);
        co_await platform::wait(0.2f);
        tween::rotate(icon, 360, 0.5f, RotateMode::Beyond360);
        co_await platform::wait(0.5f);
        icon.localRotation = 0;
    }
    // The last turn's tween may still hold its final step: end it upright.
    tween::kill(icon, false);
    icon.localRotation = 0;
}

void BoardUIMng::StartRotate(bool white) {
    Node* icon = ShowPiece[white ? 0 : 1];
    if (!icon) return;
    SequenceHandle& handle = white ? wRotate : bRotate;
    handle.stop();
    handle = startSequence(Spin(*icon));
}

void BoardUIMng::StopRotate() {
    wRotate.stop();
    bRotate.stop();
    for (Node* icon : ShowPiece) {
        if (!icon) continue;
        tween::kill(*icon, false);
        icon->localRotation = 0;
    }
}

void BoardUIMng::RotateIcon(bool color) {
    StopRotate();
    const auto& history = chessMng->History;
    if (history.empty()) {
        last2Move = {'k', 'k'};
    } else {
        const Move& last = history.back().move;
        last2Move[last.color ? 0 : 1] = last.Piece;
        last2Move[color ? 0 : 1] =
            history.size() >= 2 ? history[history.size() - 2].move.Piece : 'k';
    }
    SetPieceIcon(ShowPiece[0], last2Move[0], true, {60, 60}, {36, 72});
    SetPieceIcon(ShowPiece[1], last2Move[1], false, {60, 60}, {36, 72});
    StartRotate(color);
}

void BoardUIMng::CheckIconRotate(bool isStart) {
    if (isStart == IconRotate) return;
    IconRotate = isStart;
    isWhiteMove = chessMng->Turn;
    if (isStart)
        StartRotate(isWhiteMove);
    else
        StopRotate();
}
