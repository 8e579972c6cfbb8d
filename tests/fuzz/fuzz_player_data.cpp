// The stored PlayerData record: any text is refused or read into a record that writes back to a
// text reading to the same record; its solved puzzles are rebuilt as a start does.
#include <exception>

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
    try {
        record->LoadChallengeData();
        record->SaveChallengeData();
    } catch (const std::exception&) {
        // A malformed entry stops the rebuilding; the start logs it.
    }
    const std::string written = SerializerManager::Serialize(*record);
    if (written.empty()) return 0;  // a text XML cannot carry: refused and logged
    const std::unique_ptr<PlayerData> again = SerializerManager::Deserialize<PlayerData>(written);
    fuzz::Check(again != nullptr, "a written PlayerData does not read", written);
    fuzz::Check(SerializerManager::Serialize(*again) == written, "PlayerData reads back otherwise",
                written);
    return 0;
}
