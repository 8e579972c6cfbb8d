#pragma once

#include <filesystem>
#include <optional>

#include "platform/base/JsonFileStore.h"
#include "training/TrainingProgress.h"

// The training progress in "training.json" in the data folder, written whole and atomically on
// every change. A file that is no progress record is set aside by the store's core and the
// player starts afresh.
class TrainingStore : public platform::JsonFileStore {
public:
    static TrainingStore& instance();
    static void useMemoryOnly() { instance().detachFromFile(); }

    explicit TrainingStore(std::optional<std::filesystem::path> file = std::nullopt);

    // A newcomer's progress when nothing is stored.
    TrainingProgress Load() const;
    // True when it is on the disk.
    bool Save(const TrainingProgress& progress);
};
