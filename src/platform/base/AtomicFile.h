#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file reads and crash-safe replacement: the new text goes to "<target>.tmp-<pid>-<n>" (a
// name of its own for every write), is flushed to the disk, and only then renamed over the
// target, so the target is always either the old or the new text. A target that is a symbolic
// link stays one: the file it points to is replaced. Failures return false / nullopt with the
// reason, naming the file concerned, in *error.

// nullopt with an empty *error when the file does not exist.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string* error);

// The first half of a replacement; the target is untouched. Returns the temporary file.
std::optional<std::filesystem::path> writeTempFile(const std::filesystem::path& target,
                                                   std::string_view text, std::string* error);
// The second half: rename over the target, then sync the folder so the rename itself is durable.
bool replaceWithTempFile(const std::filesystem::path& temp, const std::filesystem::path& target,
                         std::string* error);

bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::string* error);

// Deletes the temporary files a killed writer left in `folder` and the folders in it
// ("<name>.tmp-<pid>-<n>"); only
// safe while no other process writes there (the data folder's lock is held). Returns how many.
int removeLeftoverTempFiles(const std::filesystem::path& folder);

// The UTC time as "YYYYMMDD-HHMMSS", for the names of files kept aside.
std::string utcStamp();

}  // namespace platform
