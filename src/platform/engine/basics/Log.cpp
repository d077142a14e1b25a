/*
 * Passes messages at or above a minimum level to one process-wide sink, or to stderr when none is
 * set. LogCapture installs itself as that sink, records what arrives and can pass it on to the
 * sink it replaced. Its destructor puts that sink back, so nested captures have to end in reverse
 * order of creation.
 */
#include "platform/engine/basics/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::mutex g_sinkMutex;
Log::Sink g_sink;
std::atomic<int> g_minimum{0};

void DefaultSink(LogLevel level, const std::string& message) {
    std::fprintf(stderr, "[%s] %s\n", Log::LevelName(level), message.c_str());
}
} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    // Messages below the minimum are dropped before the sink, so a LogCapture doesn't see them
    // either.
    if (static_cast<int>(level) < g_minimum.load()) return;
    Sink sink;
    {
        // The sink is copied under the lock but called after it is released. A sink may therefore
        // log or call SetSink itself without deadlocking on this non-recursive mutex.
        std::lock_guard lock(g_sinkMutex);
        sink = g_sink;
    }
    std::string text(message);
    if (sink)
        sink(level, text);
    else
        DefaultSink(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(g_sinkMutex);
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = static_cast<int>(level); }

LogCapture::LogCapture(bool forward) : _forward(forward) {
    // The sink holds this object's address, so the capture must stay in place while installed.
    _previous = Log::SetSink([this](LogLevel level, const std::string& message) {
        {
            // Released before forwarding, so the earlier sink can query this capture.
            std::lock_guard lock(_mutex);
            _entries.push_back({level, message});
        }
        if (_forward) {
            if (_previous)
                _previous(level, message);
            else
                DefaultSink(level, message);
        }
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> result;
    for (const auto& e : _entries)
        if (e.level == level) result.push_back(e.message);
    return result;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    // An empty text counts every entry of the level.
    for (const auto& e : _entries)
        if (e.level == level && (text.empty() || e.message.find(text) != std::string::npos)) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const auto& e : _entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace engine
