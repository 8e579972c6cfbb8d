/*
 * Keeps the one GameData record of the process and moves it between memory and the preference
 * store. The first Instance() loads the stored record or, failing that, makes one with defaults;
 * later calls return the same object until it is reset. Save() writes it back as XML, while the
 * move number and side to move are read live from ChessMng.
 */
#include "state/GameData.h"

#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "rules/ChessMng.h"
#include "state/SerializerManager.h"
#include "state/StoredGame.h"

namespace {

std::unique_ptr<GameData>& instanceSlot() {
    static std::unique_ptr<GameData> instance;
    return instance;
}

}  // namespace

GameData& GameData::Instance() {
    std::unique_ptr<GameData>& instance = instanceSlot();
    if (instance) return *instance;
    instance = SerializerManager::LoadStored<GameData>("GameData");
    // The slot is already filled here, so a nested Instance() call would return this record rather
    // than load again.
    if (instance) StoredGame::DropIfUnusable(*instance);
    if (!instance) {
        instance = std::make_unique<GameData>();
        instance->Init();
    }
    return *instance;
}

void GameData::ResetInstanceForTests() {
    // References obtained from Instance() before this call dangle afterwards.
    instanceSlot().reset();
}

int GameData::CurMove() const {
    return ChessMng::Instance().Round;
}

bool GameData::CurPlayer() const {
    return ChessMng::Instance().Turn;
}

void GameData::Init() {
    Theme = 1;
    _timerSetting = 1;
    _difficulty = 3;
    _playerColor = true;
    CheckPromotion = true;
}

void GameData::Save() const {
    const std::string xml = SerializerManager::Serialize(*this);
    // The stored record stays as it was rather than being replaced by nothing.
    if (xml.empty()) {
        platform::Log::error("GameData is not stored this time; the stored record is kept");
        return;
    }
    platform::PreferenceStore::instance().setString("GameData", xml);
}
