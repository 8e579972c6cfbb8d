#include "board/GameSaver.h"

#include <algorithm>

#include "ai/ChessAIMng.h"
#include "board/BoardComputer.h"
#include "platform/app/App.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/scene/Behaviour.h"
#include "rules/ChessMng.h"
#include "services/TimeMng.h"
#include "state/ChessMngSave.h"
#include "state/Config.h"
#include "state/GameData.h"
#include "state/PlayerData.h"
#include "state/StoredGame.h"

using namespace platform;

namespace {

constexpr const char* PauseTimeKey = "GamePuaseTime";
constexpr int64_t TicksPerSecond = 10'000'000;
// A pause longer than this may have let the device clock drift from the server's.
constexpr int64_t ResyncAfterSeconds = 10;

int64_t TicksSinceYearOne(DateTime moment) {
    return (moment - MinDateTime).count();
}

void WriteStores() {
    GameData::Instance().Save();
    PlayerData::Instance().Save();
    PreferenceStore::instance().save();
}

}  // namespace

void GameSaver::StartDataSave() {
    saveSequence_ = game_.runner.startSequence(DataSave(false));
}

Sequence GameSaver::DataSave(bool resumeComputer) {
    ChessAIMng& ai = ChessAIMng::Instance();
    const bool interrupted = ai.thinking.load(std::memory_order_acquire);
    if (interrupted) {
        // The board belongs to the search: what is stored is the position it began on.
        ai.ForceQuit = true;
        ChessMngSave::SaveToDataFromBackup(ai.HistoryBackup, ai.FenBackup, ai.HashBackup,
                                           ai.HashCountsBackup);
    } else if (GameData::Instance().GameState == GameState::Playing) {
        StoreGame();
    }
    SaveCapturedDict();
    WriteStores();
    while (ai.thinking.load(std::memory_order_acquire)) co_await platform::nextFrame();
    // The stopped search left its line on the board.
    if (interrupted) {
        ai.JoinSearch();
        ai.RestoreBoardFromBackups();
    }
    co_await platform::wait(0.2f);
    // A computer move begun in the wait saw the flag: it ends before this frame's clearing.
    while (ai.thinking.load(std::memory_order_acquire)) co_await platform::nextFrame();
    co_await platform::nextFrame();
    ai.ForceQuit = false;
    if (resumeComputer) RestartAbandonedComputerMove();
}

void GameSaver::StoreGame() {
    GameData& data = GameData::Instance();
    if (ChessMngSave::SaveToData(*game_.chess)) {
        data.CanRestore = true;
        return;
    }
    data.CanRestore = false;
    data.GameState = GameState::GameStart;
    // Once per game: pausing twice before the first move is still one game not played.
    if (!startTakenBack_) GameStartCounter() = std::max(0, GameStartCounter() - 1);
    startTakenBack_ = true;
}

void GameSaver::StoreEnded() {
    GameData::Instance().CanRestore = false;
    WriteStores();
}

int& GameSaver::GameStartCounter() {
    const GameData& data = GameData::Instance();
    PlayerData& player = PlayerData::Instance();
    if (data.IsChallenge) return player.ChallengeTotalGame;
    if (data.IsOnePlayer)
        return player.P1LvTotalGame[std::clamp(data.Difficulty(), 1, Config::LevelCount) - 1];
    return player.Player2TotalGame;
}

void GameSaver::RestartAbandonedComputerMove() {
    const GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing || !computer_.ToMove() || computer_.Running()) return;
    Log::info("BoardUIMng: the computer's interrupted move starts again");
    computer_.Start();
}

void GameSaver::SaveAfterMove() {
    GameData& data = GameData::Instance();
    if (data.GameState == GameState::Playing) {
        // Back at the start after an undo there is nothing to resume.
        data.CanRestore = ChessMngSave::SaveToData(*game_.chess);
        if (data.CanRestore && startTakenBack_) ++GameStartCounter();
        if (data.CanRestore) startTakenBack_ = false;
    }
    SaveCapturedDict();
    WriteStores();
}

void GameSaver::SaveCapturedDict() {
    GameData& data = GameData::Instance();
    if (data.GameState != GameState::Playing) return;
    data.CapturedPieceForRestore = StoredGame::FormatCaptured(game_.captured);
}

void GameSaver::LoadCapturedDict() {
    const std::optional<std::string>& text = GameData::Instance().CapturedPieceForRestore;
    if (!text || text->empty()) return;
    if (std::optional<CapturedCounts> counts = StoredGame::ParseCaptured(*text))
        for (const auto& [letter, count] : *counts) game_.captured[letter] += count;
}

void GameSaver::Paused() {
    gameStateForPause_ = GameData::Instance().GameState;
    // Before the save, so that its one write of the store takes the moment along.
    PreferenceStore::instance().setString(PauseTimeKey,
                                          std::to_string(TicksSinceYearOne(TimeMng::LocalClock())));
    saveSequence_ = game_.runner.startSequence(DataSave(true));
}

void GameSaver::Resumed() {
    GameData::Instance().GameState = gameStateForPause_;
    TimeMng* time = TimeMng::Instance();
    if (time) time->IsNewDay();
    const PreferenceStore& store = PreferenceStore::instance();
    if (!time || !store.hasKey(PauseTimeKey)) return;
    int64_t paused = 0;
    try {
        paused = std::stoll(store.getString(PauseTimeKey));
    } catch (const std::exception&) {
        Log::warning("BoardUIMng: \"GamePuaseTime\" holds no time; no time sync");
        return;
    }
    if (TicksSinceYearOne(TimeMng::LocalClock()) > paused + ResyncAfterSeconds * TicksPerSecond)
        time->StartTimeSync();
}

void GameSaver::Quitting() {
    saveSequence_ = game_.runner.startSequence(DataSave(false));
}
