#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Diagnostics for developers: stderr plus any number of sinks (tests read lines through LogCapture).
// Safe to call from the search worker as well as the main thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    static int addSink(Sink sink);
    static void removeSink(int id);
    // stderr output is on by default; CHESS_LOG_QUIET=1 in the environment turns it off.
    static void setStderrEnabled(bool enabled);
};

const char* logLevelName(LogLevel level);

// Collects every line logged while it is alive.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sinkId_;
};

}  // namespace platform
