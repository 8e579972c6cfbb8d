/*
 * Wraps a locked file descriptor in an object that owns it: acquire() opens the lock file, tries
 * flock without waiting, and hands the descriptor to an object whose destructor closes it. A
 * descriptor of -1 marks an object that holds no lock, because locking was impossible or it was
 * moved from.
 */
#include "platform/base/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::optional<DataDirLock> DataDirLock::acquire(const std::filesystem::path& folder,
                                                std::string* error) {
    std::error_code ec;
    // The error is not checked: if the folder is still missing, the open below fails and reports
    // why.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "chess.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "Cannot open the lock file " + file.string() + ": " + std::strerror(errno) +
                 "; going on without it";
        return DataDirLock(-1);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close may change errno before strerror uses it.
        const int reason = errno;
        if (reason != EWOULDBLOCK) {
            ::close(fd);
            *error = "Cannot lock " + file.string() + ": " + std::strerror(reason) +
                     "; going on without it";
            return DataDirLock(-1);
        }
        char holder[32] = {};
        const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        const std::string pid = got > 0 ? std::string(holder, static_cast<size_t>(got)) : "";
        *error = "Another chess game" + (pid.empty() ? "" : " (process " + pid + ")") +
                 " is using the data folder " + folder.string() +
                 "; close it first, or give this one another folder in CHESS_DATA_DIR";
        return std::nullopt;
    }
    error->clear();
    const std::string pid = std::to_string(::getpid());
    // The process id only makes a refused second game's message clearer: a failure is harmless.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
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
