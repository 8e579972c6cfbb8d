#include "platform/base/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// The file that names the holder: never followed (a link could point at any file of the
// player's), never anything but a regular file, never waited on.
int openHolderFile(const std::filesystem::path& file, int flags) {
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

std::string holderOf(const std::filesystem::path& file) {
    const int fd = openHolderFile(file, O_RDONLY);
    if (fd < 0) return "";
    char holder[32] = {};
    const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    return got > 0 ? std::string(holder, static_cast<size_t>(got)) : "";
}

std::string refusal(const std::filesystem::path& folder, const std::string& pid) {
    return "Another chess game" + (pid.empty() ? "" : " (process " + pid + ")") +
           " is using the data folder " + folder.string() +
           "; close it first, or give this one another folder in CHESS_DATA_DIR";
}

}  // namespace

std::optional<DataDirLock> DataDirLock::acquire(const std::filesystem::path& folder,
                                                std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder itself is locked: a lock file could be deleted or replaced under a running game.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *error = "Cannot open the data folder " + folder.string() + ": " + std::strerror(errno) +
                 "; going on without a lock";
        return DataDirLock(-1);
    }
    const std::filesystem::path file = folder / "chess.lock";
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            *error = refusal(folder, holderOf(file));
            return std::nullopt;
        }
        // A folder the game can write to but not lock could be shared by two games.
        *error = "Cannot lock the data folder " + folder.string() + ": " + std::strerror(reason);
        if (::access(folder.c_str(), W_OK) == 0) return std::nullopt;
        *error += "; it is read-only, going on without a lock";
        return DataDirLock(-1);
    }
    error->clear();
    // The process id only makes a refused second game's message clearer: a failure is harmless.
    const int holder = openHolderFile(file, O_RDWR | O_CREAT);
    if (holder >= 0) {
        const std::string pid = std::to_string(::getpid());
        if (::ftruncate(holder, 0) == 0) (void)!::pwrite(holder, pid.data(), pid.size(), 0);
        ::close(holder);
    } else if (errno != EROFS && errno != EACCES) {
        *error = file.string() + " is not a regular file; left alone";
    }
    return DataDirLock(fd);
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(other.fd_) {
    // Otherwise both destructors would close the same descriptor number.
    other.fd_ = -1;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
