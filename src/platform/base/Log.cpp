/*
 * Passes each message to stderr, when that is on, and to the registered sinks, all under one
 * process-wide mutex so that lines from different threads do not mix. LogCapture is one such sink:
 * it registers itself when built, copies lines into its own list under its own mutex, and
 * unregisters when destroyed. A write therefore locks the log's mutex first and the capture's
 * second.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/base/Utf8.h"

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    // Read once, when the state is built. Only the first character counts: "1" and "10" silence
    // stderr, "true" does not.
    bool toStderr = [] {
        const char* quiet = std::getenv("CHESS_LOG_QUIET");
        return !(quiet && quiet[0] == '1');
    }();
};

LogState& state() {
    // Built at first use, so static objects in other files can log during their own construction.
    static LogState s;
    return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view raw) {
    // Messages may quote outside text (a JSON parser's error names the bytes it choked on); a
    // log line stays valid UTF-8.
    const std::string escaped = isValidUtf8(raw) ? std::string() : escapeInvalidUtf8(raw);
    // An empty escaped string means raw was valid and is used without a copy. Otherwise message
    // points into escaped, which must live until the sinks have run.
    const std::string_view message = escaped.empty() ? raw : std::string_view(escaped);
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    // Sinks run with the mutex held, so a sink must not log, add or remove sinks: that would lock
    // the same mutex twice. One that keeps the text must copy it.
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Ids are not reused after a removal, so an old id cannot remove a newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::setStderrEnabled(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

LogCapture::LogCapture() {
    sinkId_ = Log::addSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // This waits for any write in progress, so no sink call can still be using the members when
    // they are destroyed.
    Log::removeSink(sinkId_);
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(lines_.size());
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace platform
