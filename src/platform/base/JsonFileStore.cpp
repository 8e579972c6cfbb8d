/*
 * Keeps a JSON object of values in memory behind one mutex and moves it to and from a file. The
 * first access loads and checks the file through ensureLoaded(); later changes touch memory only
 * and reach the disk through save(). A missing file gives an empty store, and so does a bad one,
 * which is moved aside or, failing that, blocks writing until reopen(). The private helpers expect
 * the caller to hold the mutex and must not lock it again.
 */
#include "platform/base/JsonFileStore.h"

#include <chrono>
#include <ctime>
#include <limits>

#include "platform/base/AtomicFile.h"
#include "platform/base/DataDir.h"
#include "platform/base/Log.h"
#include "platform/base/SaveFailure.h"
#include "platform/base/Utf8.h"

namespace platform {
namespace {

constexpr int kFormatVersion = 1;

// The stamp counts whole seconds, so a second bad file within the same second gets "-2", the next
// "-3", and the rename does not land on an earlier kept copy.
std::filesystem::path freeAsideName(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".unreadable-";
    base += utcStamp();
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-";
        candidate += std::to_string(n);
    }
    return candidate;
}

}  // namespace

// givenFile_ is declared before file_, so it copies the parameter before file_ moves from it.
// Reordering the members would leave givenFile_ with a moved-from path.
JsonFileStore::JsonFileStore(std::string kind, std::string defaultFileName, ValueCheck valueCheck,
                             std::optional<std::filesystem::path> file)
    : kind_(std::move(kind)),
      defaultFileName_(std::move(defaultFileName)),
      valueCheck_(valueCheck),
      givenFile_(file),
      file_(std::move(file)) {}

bool JsonFileStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    return values_.contains(key);
}

void JsonFileStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    values_.erase(std::string(key));
}

void JsonFileStore::deleteAll() {
    std::lock_guard lock(mutex_);
    // Without loading first, the next access would read the file and bring the old values back.
    ensureLoaded();
    values_ = nlohmann::json::object();
}

bool JsonFileStore::save() {
    std::lock_guard lock(mutex_);
    // An untouched store must be loaded before it is written, or the empty object in memory would
    // replace the file's contents.
    ensureLoaded();
    return writeFile();
}

void JsonFileStore::detachFromFile() {
    std::lock_guard lock(mutex_);
    memoryOnly_ = true;
    // Counting as loaded makes ensureLoaded() return at once, so no file is looked up.
    loaded_ = true;
    file_.reset();
    values_ = nlohmann::json::object();
}

void JsonFileStore::reopen() {
    std::lock_guard lock(mutex_);
    memoryOnly_ = false;
    loaded_ = false;
    writeBlocked_ = false;
    // For a store without a given file this is empty again, so the next load asks dataDir() anew.
    // Changes that were not saved are lost.
    file_ = givenFile_;
    values_ = nlohmann::json::object();
}

std::filesystem::path JsonFileStore::file() const {
    std::lock_guard lock(mutex_);
    if (memoryOnly_) return {};
    // Before the first access the default path is computed but not stored, so a later setDataDir
    // can still change it.
    return file_ ? *file_ : dataDir() / defaultFileName_;
}

std::optional<nlohmann::json> JsonFileStore::get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Returns a copy, which the caller can use after the mutex is released.
    return *it;
}

bool JsonFileStore::set(std::string_view key, nlohmann::json value) {
    // A key with invalid UTF-8 would make dump() throw when the store is written.
    if (!isValidUtf8(key)) {
        Log::error("A " + kind_ + " key was refused: it is not UTF-8 text");
        return false;
    }
    std::lock_guard lock(mutex_);
    ensureLoaded();
    values_[std::string(key)] = std::move(value);
    return true;
}

bool JsonFileStore::holdsInt(const nlohmann::json& value) {
    if (!value.is_number_integer()) return false;
    auto number = value.get<int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

void JsonFileStore::ensureLoaded() const {
    if (loaded_) return;
    // Set before reading, so a failed load is not tried, logged or set aside again at each access.
    loaded_ = true;
    if (!file_) file_ = dataDir() / defaultFileName_;
    std::string error;
    std::optional<std::string> text = readWholeFile(*file_, &error);
    if (!text) {
        // An empty error means there is no file yet, which is normal at a first start: nothing to
        // set aside or log.
        if (!error.empty()) setAside(error);
        return;
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        setAside(e.what());
        return;
    }
    if (std::optional<std::string> reason = invalidReason(document)) {
        setAside(*reason);
        return;
    }
    // Reached only when every check has passed; the failures above leave values_ as the empty
    // object it was.
    values_ = std::move(document["values"]);
}

// Checks from the outside in and returns the first failure as the reason, or nullopt for a good
// document. A single value of a wrong type rejects the whole file.
std::optional<std::string> JsonFileStore::invalidReason(const nlohmann::json& document) const {
    if (!document.is_object()) return "not a JSON object";
    auto store = document.find("store");
    if (store == document.end() || *store != kind_) return "not a " + kind_ + " file";
    auto version = document.find("version");
    if (version == document.end() || *version != kFormatVersion) return "unknown format version";
    auto values = document.find("values");
    if (values == document.end() || !values->is_object()) return "no \"values\" object";
    for (auto it = values->begin(); it != values->end(); ++it)
        if (!valueCheck_(it.value())) return "the value of \"" + it.key() + "\" has a wrong type";
    return std::nullopt;
}

void JsonFileStore::setAside(const std::string& reason) const {
    std::filesystem::path aside = freeAsideName(*file_);
    std::error_code ec;
    std::filesystem::rename(*file_, aside, ec);
    if (ec) {
        writeBlocked_ = true;
        Log::error("The " + kind_ + " file \"" + file_->string() + "\" cannot be read (" + reason +
                   ") nor moved aside (" + ec.message() +
                   "); starting empty and leaving the file as it is");
        return;
    }
    Log::error("The " + kind_ + " file \"" + file_->string() + "\" cannot be read (" + reason +
               "); kept it as \"" + aside.string() + "\" and starting empty");
}

bool JsonFileStore::writeFile() {
    // Has to come first: after a detach file_ is empty, and the code below dereferences it.
    if (memoryOnly_) return true;
    if (writeBlocked_) {
        const std::string reason =
            "the unreadable file " + file_->string() + " could not be moved aside";
        Log::error("The " + kind_ + " file is not written: " + reason);
        reportSaveFailure(reason);
        return false;
    }
    // Each inner pair starts with a string, so the JSON library builds an object here and not an
    // array of arrays.
    nlohmann::json document = {{"store", kind_}, {"version", kFormatVersion}, {"values", values_}};
    std::string error;
    if (writeFileAtomically(*file_, document.dump(2) + "\n", &error)) return true;
    const std::string message =
        "The " + kind_ + " file \"" + file_->string() + "\" could not be written: " + error;
    Log::error(message);
    reportSaveFailure(message);
    return false;
}

}  // namespace platform
