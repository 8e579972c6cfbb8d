/*
 * Finds a Stockfish program and talks to it as a child process over two pipes, one into its
 * standard input and one from its standard output. The constructor forks and keeps the parent's
 * ends, Write and ReadSome pass raw text in whatever pieces the pipes allow, and the destructor
 * closes the ends and reaps the child.
 */
#include "engine/ProcessTransport.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Log.h"

namespace engine {

namespace {

bool Executable(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string UciTransport::FindStockfish() {
    if (const char* chosen = std::getenv("CHESS_STOCKFISH"); chosen && *chosen) {
        // An empty result means no engine, so "none" switches it off even where one is installed.
        if (std::string_view(chosen) == "none") return "";
        if (Executable(chosen)) return chosen;
        platform::Log::warning(std::string("CHESS_STOCKFISH=") + chosen +
                               " is no executable file; looking on PATH and in /usr/games");
    }
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    dirs += ":/usr/games";
    std::istringstream stream(dirs);
    for (std::string dir; std::getline(stream, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "stockfish";
        // An empty entry, as in "/bin::/usr/bin", would turn the candidate into a path relative to
        // the working directory.
        if (!dir.empty() && Executable(candidate)) return candidate.string();
    }
    return "";
}

bool UciTransport::Fetching() {
    return false;
}

bool UciTransport::FetchFailed() {
    return false;
}

std::unique_ptr<UciTransport> UciTransport::Start(const std::string& program) {
    auto process = std::make_unique<ProcessTransport>(program);
    if (!process->ok()) return nullptr;
    return process;
}

ProcessTransport::ProcessTransport(const std::string& program) {
    // A program that dies must not take the caller down with it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    // Close-on-exec, so that programs started by other threads hold no end of these pipes.
    int down[2], up[2];
    if (program.empty() || pipe2(down, O_CLOEXEC) != 0) return;
    if (pipe2(up, O_CLOEXEC) != 0) {
        close(down[0]);
        close(down[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // The copies made by dup2 do not carry close-on-exec, so they outlive execl while the
        // original ends close.
        dup2(down[0], STDIN_FILENO);
        dup2(up[1], STDOUT_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. The parent already holds a positive pid_, so it notices
        // through the closed pipe and not through ok().
        _exit(127);
    }
    close(down[0]);
    // If the parent kept this write end, its reads would not see end of file after the program
    // exits.
    close(up[1]);
    toProgram_ = down[1];
    fromProgram_ = up[0];
}

ProcessTransport::~ProcessTransport() {
    // Closing its input gives the program an end of file; waitpid then blocks until it has exited,
    // so no zombie remains.
    if (toProgram_ >= 0) close(toProgram_);
    if (fromProgram_ >= 0) close(fromProgram_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

bool ProcessTransport::Write(const std::string& text) {
    if (toProgram_ < 0) return false;
    // A write may take only part: if 60 of 100 bytes go, the next round sends the other 40.
    for (size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(toProgram_, text.data() + sent, text.size() - sent);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

UciTransport::Read ProcessTransport::ReadSome(std::string& into, int waitMs) {
    for (;;) {
        pollfd ready{fromProgram_, POLLIN, 0};
        const int polled = poll(&ready, 1, waitMs);
        if (polled == 0) return Read::Timeout;
        if (polled < 0 && errno == EINTR) continue;
        char buffer[4096];
        const ssize_t n = polled < 0 ? -1 : read(fromProgram_, buffer, sizeof buffer);
        // Zero bytes is end of file; a failed poll or read is reported the same way.
        if (n <= 0) return Read::Closed;
        into.append(buffer, static_cast<size_t>(n));
        return Read::Data;
    }
}

}  // namespace engine
