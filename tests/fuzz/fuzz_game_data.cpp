// The stored GameData record: any text is refused or read into a record that writes back (never
// to nothing, which would erase the stored record) to a text reading to the same record.
#include "FuzzInput.h"
#include "state/GameData.h"
#include "state/SerializerManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::unique_ptr<GameData> record =
        SerializerManager::Deserialize<GameData>(fuzz::Text(data, size));
    if (!record) return 0;
    const std::string written = SerializerManager::Serialize(*record);
    fuzz::Check(!written.empty(), "a GameData that was read cannot be written",
                fuzz::Text(data, size));
    const std::unique_ptr<GameData> again = SerializerManager::Deserialize<GameData>(written);
    fuzz::Check(again != nullptr, "a written GameData does not read", written);
    fuzz::Check(SerializerManager::Serialize(*again) == written, "GameData reads back otherwise",
                written);
    return 0;
}
