#include "state/GameData.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "rules/ChessMng.h"
#include "state/SerializerManager.h"

namespace {

std::unique_ptr<GameData>& instanceSlot() {
    static std::unique_ptr<GameData> instance;
    return instance;
}

}  // namespace

GameData& GameData::Instance() {
    std::unique_ptr<GameData>& instance = instanceSlot();
    if (instance) return *instance;
    std::string xml = platform::PreferenceStore::instance().getString("GameData");
    if (!xml.empty()) {
        try {
            instance = SerializerManager::Deserialize<GameData>(xml);
        } catch (const std::exception& e) {
            platform::Log::error(e.what());
        }
    }
    if (!instance) {
        instance = std::make_unique<GameData>();
        instance->Init();
    }
    return *instance;
}

void GameData::ResetInstanceForTests() {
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
    platform::PreferenceStore::instance().setString("GameData",
                                                    SerializerManager::Serialize(*this));
}
