/*
 * Lists, reads and deletes the PGN games of one folder. List orders the files by a key made from
 * their names, then Read turns each into an Entry through Text and PgnRecord::Parse. A file that
 * fails on the way still gets an Entry with its path and whatever date is known, but with readable
 * left false. A review lives beside its game under a derived name, so Delete can remove both.
 */
#include "history/GameArchive.h"

#include <algorithm>

#include "platform/base/AtomicFile.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"

namespace {

// "game-20261225-093012[-2].pgn" -> "20261225-093012"; empty for another name.
std::string NameStamp(const std::filesystem::path& file) {
    const std::string name = file.stem().string();
    // 20 is the 5 characters of "game-" plus the 15 of the stamp. Anything after those, such as
    // "-2", is ignored.
    if (name.size() < 20 || name.rfind("game-", 0) != 0) return "";
    const std::string stamp = name.substr(5, 15);
    for (size_t i = 0; i < stamp.size(); ++i) {
        // Index 8 is the dash between date and time; the cast keeps isdigit defined for bytes
        // above 127.
        if (i == 8 ? stamp[i] != '-' : !std::isdigit(static_cast<unsigned char>(stamp[i])))
            return "";
    }
    return stamp;
}

std::string ShownDate(const std::string& stamp, const std::string& tag) {
    if (!stamp.empty())
        return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
               stamp.substr(9, 2) + ":" + stamp.substr(11, 2);
    // A PGN tag such as "2026.12.25" becomes "2026-12-25", without a time.
    std::string date = tag;
    std::replace(date.begin(), date.end(), '.', '-');
    return date;
}

}  // namespace

std::filesystem::path GameArchive::Folder() {
    const std::filesystem::path store = platform::PreferenceStore::instance().file();
    return store.empty() ? std::filesystem::path{} : store.parent_path() / "games";
}

std::optional<std::string> GameArchive::Text(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::string> text = platform::readRegularFile(file, MaxFileBytes, &error);
    if (!text) platform::Log::warning("GameArchive: " + error);
    return text;
}

GameArchive::Entry GameArchive::Read(const std::filesystem::path& file) {
    Entry entry;
    entry.file = file;
    const std::optional<std::string> text = Text(file);
    const std::optional<PgnRecord> record = text ? PgnRecord::Parse(*text) : std::nullopt;
    entry.date = ShownDate(NameStamp(file), record ? record->Tag("Date") : "");
    std::error_code ec;
    // Text gives nothing for an oversized file, so its size is checked here to tell "too long"
    // from "no game".
    entry.tooLong = record ? record->tooLong
                           : std::filesystem::is_regular_file(file, ec) &&
                                 std::filesystem::file_size(file, ec) > MaxFileBytes;
    // Text without any tags is taken as no game, even though it parsed.
    if (!record || record->tags.empty() || entry.tooLong) {
        platform::Log::warning("GameArchive: \"" + file.string() + "\" is " +
                               (entry.tooLong ? "too long" : "no game") + "; listed, kept");
        return entry;
    }
    entry.readable = true;
    entry.mode = record->GameMode();
    entry.playerWhite = record->PlayerWhite();
    entry.level = record->Level();
    entry.result = record->Result();
    entry.moves = record->MoveCount();
    return entry;
}

std::vector<GameArchive::Entry> GameArchive::List(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::filesystem::path>> files;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception.
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        if (item.path().extension() != ".pgn") continue;
        // Games named by their time sort by it; others come after them, by name.
        const std::string stamp = NameStamp(item.path());
        // The sort is descending, so the "1" prefix puts stamped games ahead of "0" ones. The file
        // name at the end of the key orders games that share a stamp.
        files.emplace_back((stamp.empty() ? "0" : "1" + stamp) + item.path().filename().string(),
                           item.path());
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Entry> entries;
    entries.reserve(files.size());
    for (const auto& [key, file] : files) entries.push_back(Read(file));
    return entries;
}

bool GameArchive::Delete(const std::filesystem::path& file) {
    std::error_code ec;
    // remove also returns false when the file was not there; the review is left alone in both
    // cases.
    if (!std::filesystem::remove(file, ec)) {
        platform::Log::warning("GameArchive: \"" + file.string() + "\" could not be deleted");
        return false;
    }
    // The result is ignored, since a game need not have a review.
    std::filesystem::remove(ReviewFile(file), ec);
    return true;
}

std::filesystem::path GameArchive::ReviewFile(const std::filesystem::path& file) {
    std::filesystem::path review = file;
    // += adds no separator, so "a.pgn" becomes "a.pgn.review", whose extension List skips.
    review += ".review";
    return review;
}
