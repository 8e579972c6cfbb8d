#include "platform/base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Reads errno, so call it straight after the call that failed.
std::string errnoText(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// write() may take only part of the text, so the loop drops what was written and goes on; a call
// interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A symlinked store stays a link: the new text replaces the file the link points to.
std::filesystem::path followLinks(const std::filesystem::path& target) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(target, ec)) return target;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
    return ec ? target : resolved;
}

// Unique per process and per write, so two writers (threads or programs) never share one.
std::filesystem::path tempNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    // Added to the full path, which keeps the temp file in the target's folder: rename() cannot
    // cross file systems.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return temp;
}

// "<name>.tmp-<digits>-<digits>", as tempNameFor makes them.
bool isTempName(const std::string& name) {
    const size_t at = name.rfind(".tmp-");
    // A name must have something before ".tmp-", so ".tmp-12-3" is not matched.
    if (at == std::string::npos || at == 0) return false;
    const std::string tail = name.substr(at + 5);
    const size_t dash = tail.find('-');
    auto digits = [](const std::string& t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    // Splits at the first dash: "12-3" passes, while "12-" has an empty half and "1-2-3" leaves
    // "2-3", which is not all digits.
    return dash != std::string::npos && digits(tail.substr(0, dash)) &&
           digits(tail.substr(dash + 1));
}

}  // namespace

// Does not compare the process id in the name, so call it while no write is under way. A folder
// that cannot be opened gives 0.
int removeLeftoverTempFiles(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    // The games folder beside the stores is written the same way, so it is swept too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || !isTempName(entry.path().filename().string())) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

// A missing file gives nullopt with the error left empty, while a non-regular or unreadable one
// gives nullopt with a message. An empty file gives an empty string.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string* error) {
    setError(error, "");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    if (!std::filesystem::is_regular_file(file, ec)) {
        setError(error, file.string() + " is not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        setError(error, "cannot read " + file.string());
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<std::string> readRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                           std::string* error) {
    setError(error, "");
    struct stat st {};
    // Looked at before it is opened too: opening some devices already does something.
    if (::stat(file.c_str(), &st) != 0) {
        setError(error, errnoText("cannot open", file));
        return std::nullopt;
    }
    const int fd =
        S_ISREG(st.st_mode) ? ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) {
        setError(error, S_ISREG(st.st_mode) ? errnoText("cannot open", file)
                                            : file.string() + " is not a regular file");
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        setError(error, file.string() + " is not a regular file");
    } else if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
        setError(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    } else {
        // One byte past the size it has: a file that grows while it is read is not taken.
        const size_t size = static_cast<size_t>(st.st_size);
        text.emplace(size + 1, '\0');
        size_t got = 0;
        while (got < text->size()) {
            const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        text->resize(got);
        if (got > size) {
            setError(error, file.string() + " changed while it was read");
            text.reset();
        }
    }
    ::close(fd);
    return text;
}

// On success the caller owns the temp file and must pass it to replaceWithTempFile() with the same
// link, or delete it.
std::optional<std::filesystem::path> writeTempFile(const std::filesystem::path& link,
                                                   std::string_view text, std::string* error) {
    const std::filesystem::path target = followLinks(link);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        setError(error, "cannot create " + target.parent_path().string() + ": " + ec.message());
        return std::nullopt;
    }
    const std::filesystem::path temp = tempNameFor(target);
    // O_EXCL makes the open fail if the name already exists, rather than write into another
    // writer's file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, errnoText("cannot open", temp));
        return std::nullopt;
    }
    // Synced before any rename, so the target's name cannot come to point at text that has not
    // reached the disk.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) setError(error, errnoText("cannot write", temp));
    // close() comes first in the test so that it runs after a failed write too; `ok` then keeps
    // the earlier message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        setError(error, errnoText("cannot close", temp));
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return std::nullopt;
    }
    return temp;
}

bool replaceWithTempFile(const std::filesystem::path& temp, const std::filesystem::path& link,
                         std::string* error) {
    const std::filesystem::path target = followLinks(link);
#ifdef __EMSCRIPTEN__
    // The browser's file system keeps a file replaced by a rename for good (its node stays in
    // the name table): removed first, it is freed. The page's copy to IndexedDB runs on this
    // same thread, never between the two.
    ::unlink(target.c_str());
#endif
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        setError(error, "cannot rename " + temp.string() + " onto " + target.string() + ": " +
                            std::strerror(errno));
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Without this the rename may still be lost in a power cut; the data itself is already safe.
    std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
#ifdef __EMSCRIPTEN__
    // A web page's folder lives in memory until the page copies it to IndexedDB (web/index.html).
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.chessSync) Module.chessSync();
    });
#endif
    return true;
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::string* error) {
    std::optional<std::filesystem::path> temp = writeTempFile(target, text, error);
    // Without a temp file the rename is skipped and the error from writeTempFile() stands.
    return temp && replaceWithTempFile(*temp, target, error);
}

bool writeOwnFileAtomically(const std::filesystem::path& target, std::string_view text,
                            std::string* error) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        setError(error, target.string() + " is not a regular file; left alone");
        return false;
    }
    return writeFileAtomically(target, text, error);
}

// UTC as 15 characters, year first, so stamps sort by time as plain text; two within the same
// second are equal.
std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace platform
