#pragma once
// The record an analytics stand-in keeps of what it was given: one JSON object per line in
// <persistent data>/analytics/<service>.jsonl, so a run can be inspected afterwards.
//
//   {"time":"2026-03-01T12:00:00.0000000","service":"firebase","kind":"event",
//    "name":"level_start","params":{"level_number":"3"}}
//
// Purchase receipts, transaction ids, payloads, signatures and device identifiers never reach
// the file in the clear: a value under such a key (at any depth) is written as
// "sha256:<digest>". Writing is thread-safe; a file that cannot be written is reported once
// and the record goes on in memory. In memory only the latest lines are kept (MemoryLines), so a
// long session does not grow with every report; the file keeps them all.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AnalyticsLog {
public:
    explicit AnalyticsLog(std::string service);

    // Appends one line. `params` may be null (a name-only report).
    void Write(const std::string& kind, const std::string& name, const nlohmann::json& params = nullptr);

    const std::string& Service() const { return _service; }
    // The file: Application::persistentDataPath() at the time of the first write.
    std::string Path() const;
    // The lines written by this log in this run, already redacted: the latest MemoryLines.
    std::vector<nlohmann::json> Lines() const;
    static constexpr std::size_t MemoryLines = 512;

    static bool IsSensitiveKey(std::string_view key);
    static nlohmann::json Redact(const nlohmann::json& value);
    static std::string Digest(std::string_view secret);

private:
    std::string _service;
    mutable std::mutex _mutex;
    mutable std::string _path;
    std::deque<nlohmann::json> _lines;
    bool _reportedFailure = false;
};

} // namespace engine
