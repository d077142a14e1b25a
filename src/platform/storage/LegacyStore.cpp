/*
 * Looks up values by key in JSON files under the data folder and converts date-times between ISO
 * text and ticks of 100 ns counted from 0001-01-01. A lookup goes from Find to Document, which
 * checks the name, reads the file on first use and answers from a shared cache afterwards. Files
 * that are absent or unusable are cached too, so a change on disk shows up after ClearCache.
 */
#include "platform/storage/LegacyStore.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/basics/Log.h"
#include "platform/storage/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86400;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719162;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // An era is 400 years or 146097 days. Subtracting 399 first rounds negative years down: year
    // -1 gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 1 April gives 155 / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and eras.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 145999 / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

struct Cache {
    // Guards the map during lookup, insertion and clearing.
    std::mutex mutex;
    std::unordered_map<std::string, nlohmann::json> files; // by full path; null when unreadable
};
Cache& Files() {
    static Cache cache;
    return cache;
}

// The file's full path, or empty (and an error) when the name is not a plain name inside
// the data folder.
std::string PathOf(const std::string& file) {
    const std::string name = file.empty() ? LegacyStore::DefaultFile : file;
    const fs::path p(name);
    bool climbs = false;
    // Compares whole path parts, so a subfolder or a name such as a..b passes.
    for (const auto& part : p) climbs = climbs || part == "..";
    if (p.is_absolute() || climbs) {
        Log::Error("LegacyStore: file name '" + name + "' must stay inside the data folder");
        return {};
    }
    return Application::persistentDataPath() + "/" + name;
}

// Returns the file's root object, or null when it is refused, absent or not an object. The path is
// filled in even when reading fails, and left empty for a refused name. The pointer refers into
// the cache: adding other files leaves it valid, but ClearCache ends its life.
const nlohmann::json* Document(const std::string& file, std::string& path) {
    path = PathOf(file);
    if (path.empty()) return nullptr;
    Cache& c = Files();
    std::lock_guard lock(c.mutex);
    auto it = c.files.find(path);
    if (it == c.files.end()) {
        nlohmann::json json;
        std::string text;
        if (AtomicFile::Read(path, text)) {
            // With exceptions turned off, a syntax error comes back as a discarded value, which is
            // tested next.
            json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_discarded() || !json.is_object()) {
                Log::Error("LegacyStore: " + path + " is not a JSON object; its values read as their defaults");
                json = nullptr;
            }
        }
        it = c.files.emplace(path, std::move(json)).first;
    }
    return it->second.is_object() ? &it->second : nullptr;
}

} // namespace

// Accepts a date, optionally followed by a time, whose seconds and fraction may be left out, and
// then by Z or an offset. The output is written just on success, so a failed parse leaves the
// caller's value as it was.
bool LegacyDateTime::Parse(const std::string& text, LegacyDateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, consumed = 0;
    // The consumed length catches shortened fields: 2024-1-5 scans as three numbers but uses 8
    // characters instead of 10.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) != 3 || consumed != 10) return false;
    std::size_t at = 10;
    std::int64_t fraction = 0;
    int sec = 0;
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        consumed = 0;
        if (std::sscanf(text.c_str() + at + 1, "%2d:%2d%n", &h, &mi, &consumed) != 2 || consumed != 5) return false;
        at += 6;
        if (at < text.size() && text[at] == ':') {
            if (at + 3 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at + 1])) ||
                !std::isdigit(static_cast<unsigned char>(text[at + 2])))
                return false;
            sec = (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
            at += 3;
            if (at < text.size() && text[at] == '.') {
                ++at;
                int digits = 0;
                while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                    // A tick is the seventh decimal place; further digits are skipped without
                    // rounding.
                    if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
                    ++digits;
                    ++at;
                }
                if (digits == 0) return false;
                // Scales short fractions up to ticks: .5 has one digit, so six more factors of ten
                // make 5000000, half a second.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
    }
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59) return false;
    if (d > monthDays[mo - 1] + (mo == 2 && IsLeap(y) ? 1 : 0)) return false;
    // Shifting by the epoch days makes 0001-01-01 day 0, so midnight on 0001-01-02 is exactly one
    // day of ticks.
    std::int64_t ticks = (DaysFromCivil(y, mo, d) + kEpochDays) * kTicksPerDay +
                         (h * 3600LL + mi * 60LL + sec) * kTicksPerSecond + fraction;
    Kind kind = Kind::Unspecified;
    if (at < text.size()) {
        if (text[at] == 'Z' && at + 1 == text.size()) {
            kind = Kind::Utc;
        } else if ((text[at] == '+' || text[at] == '-') && at + 6 == text.size() && text[at + 3] == ':') {
            int oh = 0, om = 0;
            if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &oh, &om) != 2 || oh > 14 || om > 59) return false;
            const std::int64_t offset = (oh * 3600LL + om * 60LL) * kTicksPerSecond;
            // Local time is ahead of UTC for a plus sign, so the offset is subtracted: 12:00+02:00
            // becomes 10:00 UTC. The offset itself is not kept.
            ticks += text[at] == '+' ? -offset : offset;
            kind = Kind::Utc;
        } else {
            return false;
        }
    }
    // An offset can push the earliest dates below zero, as in 0001-01-01T00:00+01:00.
    if (ticks < 0) return false;
    out.ticks = ticks;
    out.kind = kind;
    return true;
}

// Splits the ticks into days and time of day, and prints all seven fraction digits so that no tick
// is lost when Parse reads the text back.
std::string LegacyDateTime::ToIso() const {
    const std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days - kEpochDays, y, m, d);
    const int h = static_cast<int>(rest / (3600 * kTicksPerSecond));
    rest %= 3600 * kTicksPerSecond;
    const int mi = static_cast<int>(rest / (60 * kTicksPerSecond));
    rest %= 60 * kTicksPerSecond;
    const int s = static_cast<int>(rest / kTicksPerSecond);
    const int f = static_cast<int>(rest % kTicksPerSecond);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02d:%02d:%02d.%07d%s", static_cast<long long>(y), m, d, h,
                  mi, s, f, kind == Kind::Utc ? "Z" : "");
    return buffer;
}

// Takes either ISO text or an object with ticks. Bad input is reported to the context and leaves
// the output unchanged.
void CustomCodec<LegacyDateTime>::Read(const nlohmann::json& value, LegacyDateTime& out, ReadContext& context) {
    if (value.is_string()) {
        LegacyDateTime parsed;
        if (LegacyDateTime::Parse(value.get<std::string>(), parsed))
            out = parsed;
        else
            context.Error("'" + value.get<std::string>() + "' is not an ISO-8601 date-time");
        return;
    }
    if (value.is_object() && value.contains("ticks")) {
        std::int64_t ticks = 0;
        auto step = context.Key("ticks");
        // ReadValue reports problems through the context, so a changed error count is the sign
        // that it failed.
        const int before = context.ErrorCount();
        ReadValue(value["ticks"], ticks, context);
        if (context.ErrorCount() != before) return;
        if (ticks < 0) {
            context.Error("ticks must not be negative");
            return;
        }
        out.ticks = ticks;
        out.kind = LegacyDateTime::Kind::Unspecified;
        return;
    }
    reflect_detail::ExpectError(context, "an ISO-8601 text or {\"ticks\": N}", value);
}

nlohmann::json CustomCodec<LegacyDateTime>::Write(const LegacyDateTime& value, WriteContext&) { return value.ToIso(); }

// Null means that the document or the key is absent; a key holding JSON null still yields a
// pointer. The described text receives the file's path.
const nlohmann::json* LegacyStore::Find(const std::string& key, const std::string& file, std::string& described) {
    const nlohmann::json* document = Document(file, described);
    if (!document) return nullptr;
    auto it = document->find(key);
    return it == document->end() ? nullptr : &*it;
}

// True means the file holds a JSON object; one that cannot be parsed counts as absent.
bool LegacyStore::FileExists(const std::string& file) {
    std::string path;
    return Document(file, path) != nullptr;
}

bool LegacyStore::KeyExists(const std::string& key, const std::string& file) {
    std::string described;
    return Find(key, file, described) != nullptr;
}

// The loaders from here to LoadDateTime differ just in the type of the default they pass to Load.
bool LegacyStore::LoadBool(const std::string& key, bool defaultValue, const std::string& file) {
    return Load(key, defaultValue, file);
}
std::int32_t LegacyStore::LoadInt(const std::string& key, std::int32_t defaultValue, const std::string& file) {
    return Load(key, defaultValue, file);
}
float LegacyStore::LoadFloat(const std::string& key, float defaultValue, const std::string& file) {
    return Load(key, defaultValue, file);
}
double LegacyStore::LoadDouble(const std::string& key, double defaultValue, const std::string& file) {
    return Load(key, defaultValue, file);
}
std::string LegacyStore::LoadString(const std::string& key, const std::string& defaultValue, const std::string& file) {
    return Load(key, defaultValue, file);
}
LegacyDateTime LegacyStore::LoadDateTime(const std::string& key, LegacyDateTime defaultValue, const std::string& file) {
    return Load(key, defaultValue, file);
}

// Makes the next lookup read from disk again. Pointers obtained from Find must not be used after
// this.
void LegacyStore::ClearCache() {
    std::lock_guard lock(Files().mutex);
    Files().files.clear();
}

} // namespace engine
