/*
 * Keeps the training progress as one JSON value under a single key, with IsProgress handed to the
 * base store as its check.
 */
#include "training/TrainingStore.h"

namespace {

constexpr std::string_view Key = "progress";

bool IsProgress(const nlohmann::json& value) {
    return TrainingProgress::FromJson(value).has_value();
}

}  // namespace

TrainingStore& TrainingStore::instance() {
    static TrainingStore store;
    return store;
}

TrainingStore::TrainingStore(std::optional<std::filesystem::path> file)
    : JsonFileStore("training store", "training.json", IsProgress, std::move(file)) {}

TrainingProgress TrainingStore::Load() const {
    const std::optional<nlohmann::json> value = get(Key);
    // Dereferencing relies on IsProgress having accepted the value through the same FromJson.
    if (!value) return {};
    // Checked when the file was read.
    return *TrainingProgress::FromJson(*value);
}

bool TrainingStore::Save(const TrainingProgress& progress) {
    // save() runs only if set() succeeded.
    return set(Key, progress.ToJson()) && save();
}
