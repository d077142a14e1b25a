/*
 * Turns reports into JSON lines, kept both in a bounded queue and in an append-only file. Write
 * stamps a report, sends its parameters through Redact, and stores the result, so memory and file
 * hold the same redacted line. One mutex guards the queue, the cached path and the failure flag.
 */
#include "platform/device/analytics/AnalyticsLog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/device/DeviceClock.h"
#include "platform/device/common/Sha256.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
// Drops separators as well as case, so "Transaction_ID", "transaction-id" and "transactionId" all
// become "transactionid".
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '_' || c == '-' || c == ' '; }),
              out.end());
    return out;
}

// Service names become file names: keep them to one plain path segment.
std::string SafeFileName(const std::string& service) {
    // One replacement per byte: "my.app/1" becomes "my_app_1". Two services that differ just in
    // replaced characters share a file.
    std::string out;
    for (char c : service)
        out.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_');
    return out.empty() ? std::string("analytics") : out;
}
} // namespace

AnalyticsLog::AnalyticsLog(std::string service) : _service(std::move(service)) {}

// Matches substrings of the normalised key, so "last_purchase_token" is caught by "token". New
// entries must be lower case without '_', '-' or spaces, or they can never match.
bool AnalyticsLog::IsSensitiveKey(std::string_view key) {
    const std::string k = Lower(key);
    static const char* parts[] = {"receipt", "transaction", "payload", "signature", "token",
                                  "advertisingid", "idfa", "gaid", "deviceid", "purchaseid"};
    for (const char* part : parts)
        if (k.find(part) != std::string::npos) return true;
    return false;
}

// Equal inputs give equal digests, so repeated values can still be matched up in the record.
std::string AnalyticsLog::Digest(std::string_view secret) { return "sha256:" + Sha256Hex(secret); }

nlohmann::json AnalyticsLog::Redact(const nlohmann::json& value) {
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            // A null stays null, showing that no value was given. An object or array under a
            // sensitive key is dumped and hashed as a whole instead of being walked.
            if (IsSensitiveKey(it.key()) && !it.value().is_null()) {
                const std::string text = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
                out[it.key()] = Digest(text);
            } else {
                out[it.key()] = Redact(it.value());
            }
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& element : value) out.push_back(Redact(element));
        return out;
    }
    return value;
}

std::string AnalyticsLog::Path() const {
    std::lock_guard lock(_mutex);
    // The first call fixes the path for this object; a later change of the data path is not
    // followed.
    if (_path.empty())
        _path = (std::filesystem::path(Application::persistentDataPath()) / "analytics" /
                 (SafeFileName(_service) + ".jsonl"))
                    .string();
    return _path;
}

void AnalyticsLog::Write(const std::string& kind, const std::string& name, const nlohmann::json& params) {
    nlohmann::json line = {{"time", DeviceClock::LocalNow().ToIsoString()},
                           {"service", _service},
                           {"kind", kind},
                           {"name", name}};
    if (!params.is_null()) line["params"] = Redact(params);
    // Path takes the same non-recursive mutex, so it must be called before the lock below, or this
    // thread would deadlock.
    const std::string file = Path();
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
    // The 513th line pushes out the oldest, leaving 512.
    if (_lines.size() > MemoryLines) _lines.pop_front();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8
    // where the default would throw.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if ((!out || ec) && !_reportedFailure) {
        _reportedFailure = true;
        Log::Error("Analytics stand-in " + _service + ": cannot write " + file);
    }
}

std::vector<nlohmann::json> AnalyticsLog::Lines() const {
    std::lock_guard lock(_mutex);
    return {_lines.begin(), _lines.end()};
}

} // namespace engine
