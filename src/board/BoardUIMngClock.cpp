// Clocks and the turn indicator.
#include <cstdio>

#include "board/BoardUIMng.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "rules/ChessMng.h"
#include "state/Config.h"
#include "state/GameData.h"

using namespace platform;

// Counts down the clock of the side to move and spins that side's icon. UpdateTimer runs every
// frame, takes the elapsed time from one clock and starts the game's end when either runs out;
// AdjustTimer applies the increment in between. RotateIcon sets both icons at a change of turn and
// hands the spinning to a looping sequence, which lasts until StopRotate ends it. Timer setting 1
// switches the countdown and the increment off, but not the icons.
std::string BoardUIMng::ClockText(float seconds) {
    // The cast drops the fraction, so 125.9 gives "02 : 05" and 0.9 already gives "00 : 00".
    const int whole = static_cast<int>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", whole / 60, whole % 60);
    return text;
}

void BoardUIMng::InitTimer() {
    const GameData& data = GameData::Instance();
    if (data.TimerSetting() == 1) {
        if (TimerUI1) TimerUI1->setText("——");
        if (TimerUI2) TimerUI2->setText("——");
        return;
    }
    if (TimerUI1) TimerUI1->setText(ClockText(data.Timer1));
    if (TimerUI2) TimerUI2->setText(ClockText(data.Timer2));
}

void BoardUIMng::UpdateTimer(float dt) {
    GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing) return;
    CheckIconRotate(false);
    if (data.TimerSetting() == 1) return;
    std::atomic<float>& clock = isWhiteMove ? data.Timer1 : data.Timer2;
    clock = clock - dt;
    if (Text* text = isWhiteMove ? TimerUI1 : TimerUI2) text->setText(ClockText(clock));
    if (data.Timer1 <= 0 || data.Timer2 <= 0)
        endSequence_ = startSequence(ShowGameEnd(GameEndInfo::TimeOut));
}

void BoardUIMng::AdjustTimer(bool add) {
    GameData& data = GameData::Instance();
    if (data.TimerSetting() == 1) return;
    // The increment goes to the side whose turn begins; an undo takes it from the other side.
    const bool white = add ? chessMng->Turn : !chessMng->Turn;
    std::atomic<float>& clock = white ? data.Timer1 : data.Timer2;
    const float step = Config::SecMoveSet[std::clamp(data.AddTimeSetting(), 1, 5) - 1];
    float value = clock + (add ? step : -step);
    // Taking back an increment larger than what is left stops at zero: 2 seconds less a step of 5
    // gives 0, not -3.
    if (value < 0) value = 0;
    clock = value;
    if (Text* text = white ? TimerUI1 : TimerUI2) text->setText(ClockText(value));
}

// One round takes 1.4 seconds: two half turns of 0.5, each after a pause of 0.2. Resetting 360 to
// 0 looks the same and lets the next round start from zero.
Sequence BoardUIMng::Spin(Node& icon) {
    for (;;) {
        co_await platform::wait(0.2f);
        tween::rotate(icon, 180, 0.5f, RotateMode::Beyond360);
        co_await platform::wait(0.5f);
        co_await platform::wait(0.2f);
        tween::rotate(icon, 360, 0.5f, RotateMode::Beyond360);
        co_await platform::wait(0.5f);
        icon.localRotation = 0;
    }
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
        // Stopping the sequence does not end a half turn it has already started, so the tween is
        // killed too before the icon is set straight.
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
        // The last move fills its mover's slot and the one before fills the slot of the side now
        // to move. After a single move that second slot falls back to the king.
        last2Move[last.color ? 0 : 1] = last.Piece;
        last2Move[color ? 0 : 1] =
            history.size() >= 2 ? history[history.size() - 2].move.Piece : 'k';
    }
    SetPieceIcon(ShowPiece[0], last2Move[0], true, {60, 60}, {36, 72});
    SetPieceIcon(ShowPiece[1], last2Move[1], false, {60, 60}, {36, 72});
    StartRotate(color);
}

void BoardUIMng::CheckIconRotate(bool isStart) {
    // Repeated calls with the same value do nothing, which lets UpdateTimer call this every frame.
    if (isStart == IconRotate) return;
    IconRotate = isStart;
    isWhiteMove = chessMng->Turn;
    if (isStart)
        StartRotate(isWhiteMove);
    else
        StopRotate();
}
