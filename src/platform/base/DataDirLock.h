#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// One game at a time on a data folder. Two programs writing the same stores would each write
// back their own copy of the record and lose the other's games, so a second one is refused: it
// holds an advisory lock on the folder itself from acquire() until it ends, and writes its process
// id into "<folder>/chess.lock" for the message. The system drops the lock when the process dies,
// so a killed game never blocks the next start.
class DataDirLock {
public:
    // nullopt, with a message for the player in *error, when another process holds the folder or
    // a writable folder cannot be locked. A folder that cannot be opened or is read-only cannot
    // hold the stores either, so no second game could lose anything there: the game goes on
    // unlocked, with the reason in *error, and the failing saves tell the player. A held lock
    // may come with a note in *error (a chess.lock that is no regular file is left alone).
    static std::optional<DataDirLock> acquire(const std::filesystem::path& folder,
                                              std::string* error);

    bool held() const { return fd_ >= 0; }

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&&) = delete;
    DataDirLock(const DataDirLock&) = delete;
    ~DataDirLock();

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace platform
