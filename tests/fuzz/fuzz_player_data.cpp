// The stored PlayerData record: any text is refused or read into a record that writes back (never
// to nothing, which would erase the stored record) to a text reading to the same record; its
// solved puzzles are rebuilt as a start does.
#include "FuzzInput.h"
#include "state/PlayerData.h"
#include "state/SerializerManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::unique_ptr<PlayerData> record =
        SerializerManager::Deserialize<PlayerData>(fuzz::Text(data, size));
    if (!record) return 0;
    record->LoadChallengeData();
    record->SaveChallengeData();
    const std::string written = SerializerManager::Serialize(*record);
    fuzz::Check(!written.empty(), "a PlayerData that was read cannot be written",
                fuzz::Text(data, size));
    const std::unique_ptr<PlayerData> again = SerializerManager::Deserialize<PlayerData>(written);
    fuzz::Check(again != nullptr, "a written PlayerData does not read", written);
    fuzz::Check(SerializerManager::Serialize(*again) == written, "PlayerData reads back otherwise",
                written);
    return 0;
}
