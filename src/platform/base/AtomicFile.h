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

// A file of the player's that may be anything: read only when it is a regular file (a link to
// one is followed) of at most `maxBytes`, opened without waiting (a FIFO or a device is refused,
// never read). nullopt with the reason in *error otherwise.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                           std::string* error);

// The first half of a replacement; the target is untouched. Returns the temporary file.
std::optional<std::filesystem::path> writeTempFile(const std::filesystem::path& target,
                                                   std::string_view text, std::string* error);
// The second half: rename over the target, then sync the folder so the rename itself is durable.
bool replaceWithTempFile(const std::filesystem::path& temp, const std::filesystem::path& target,
                         std::string* error);

bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::string* error);

// The same for a file the program owns beside the player's: a link, a device or anything but a
// regular file at the target is left as it is (false, with the reason), never written through.
bool writeOwnFileAtomically(const std::filesystem::path& target, std::string_view text,
                            std::string* error);

// Deletes the temporary files a killed writer left in `folder` and the folders in it
// ("<name>.tmp-<pid>-<n>"); only
// safe while no other process writes there (the data folder's lock is held). Returns how many.
int removeLeftoverTempFiles(const std::filesystem::path& folder);

// The UTC time as "YYYYMMDD-HHMMSS", for the names of files kept aside.
std::string utcStamp();

}  // namespace platform
