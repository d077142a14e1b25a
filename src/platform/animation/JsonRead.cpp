/*
 * Turns fields of a JSON object into typed values with a fallback. The typed readers go through
 * Field, which returns null for an absent field, and report a bad value through Wrong before they
 * return the fallback. The reader keeps a reference to the object, so the JSON must outlive it.
 */
#include "platform/animation/JsonRead.h"

#include <cmath>
#include <limits>

#include "platform/engine/basics/Log.h"

namespace engine {

const nlohmann::json* JsonRead::Field(const char* key) const {
    if (!_object.is_object()) return nullptr;
    auto it = _object.find(key);
    // An explicit JSON null counts as missing, so it takes the default without an error. The
    // returned pointer leads into the caller's JSON.
    if (it == _object.end() || it->is_null()) return nullptr;
    return &*it;
}

void JsonRead::Wrong(const char* key, const char* expected) const {
    Log::Error(Path(key) + ": expected " + expected + "; the default is used");
}

std::string JsonRead::String(const char* key, const std::string& fallback) const {
    const auto* f = Field(key);
    if (!f) return fallback;
    if (!f->is_string()) {
        Wrong(key, "a string");
        return fallback;
    }
    return f->get<std::string>();
}

float JsonRead::Float(const char* key, float fallback) const {
    const auto* f = Field(key);
    if (!f) return fallback;
    if (!f->is_number()) {
        Wrong(key, "a number");
        return fallback;
    }
    const double v = f->get<double>();
    // Tested as a double, before narrowing: 1e39 is a finite double but beyond the float range, so
    // it is rejected here.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        Wrong(key, "a finite number");
        return fallback;
    }
    return static_cast<float>(v);
}

int JsonRead::Int(const char* key, int fallback) const {
    const auto* f = Field(key);
    if (!f) return fallback;
    // The parsed kind decides, not the value: 2.0 is stored as a floating-point number and is
    // refused.
    if (!f->is_number_integer()) {
        Wrong(key, "a whole number");
        return fallback;
    }
    // Read wide first, so 3000000000 is seen as too large and does not wrap to a negative int.
    const long long v = f->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        Wrong(key, "a 32-bit whole number");
        return fallback;
    }
    return static_cast<int>(v);
}

bool JsonRead::Bool(const char* key, bool fallback) const {
    const auto* f = Field(key);
    if (!f) return fallback;
    if (!f->is_boolean()) {
        Wrong(key, "true or false");
        return fallback;
    }
    return f->get<bool>();
}

std::vector<JsonItem> JsonRead::Objects(const char* key) const {
    std::vector<JsonItem> items;
    const auto* f = Field(key);
    if (!f) return items;
    if (!f->is_array()) {
        Wrong(key, "an array");
        return items;
    }
    for (size_t i = 0; i < f->size(); ++i) {
        // The index is the position in the source array, so after a dropped item 1 the next path
        // still ends in [2].
        std::string at = Path(key) + "[" + std::to_string(i) + "]";
        if (!(*f)[i].is_object()) {
            Log::Error(at + ": expected an object; dropped");
            continue;
        }
        // The item refers to the element inside the JSON and copies only the path.
        items.push_back({(*f)[i], std::move(at)});
    }
    return items;
}

bool JsonRead::RequireObject(const nlohmann::json& json, const std::string& path, const char* what) {
    if (json.is_object()) return true;
    Log::Error(path + ": " + what + " must be an object");
    return false;
}

} // namespace engine
