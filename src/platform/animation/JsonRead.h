#pragma once
// Reads optional fields of a content object: a missing field takes its default quietly, a field of
// the wrong type takes its default with an error naming the JSON path.

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {

// An object of a content array with the JSON path that names it in errors.
struct JsonItem {
    const nlohmann::json& value;
    std::string path;
};

class JsonRead {
public:
    JsonRead(const nlohmann::json& object, std::string path) : _object(object), _path(std::move(path)) {}

    bool Has(const char* key) const { return _object.is_object() && _object.contains(key); }
    std::string String(const char* key, const std::string& fallback) const;
    float Float(const char* key, float fallback) const;
    int Int(const char* key, int fallback) const;
    bool Bool(const char* key, bool fallback) const;
    // The objects of an array field with their paths ("<path>.key[i]"). A field that is not an array,
    // and items that are not objects, are logged and left out.
    std::vector<JsonItem> Objects(const char* key) const;
    // False (logged: "<path>: <what> must be an object") when `json` is not an object.
    static bool RequireObject(const nlohmann::json& json, const std::string& path, const char* what);
    std::string Path(const char* key) const { return _path + "." + key; }

private:
    const nlohmann::json* Field(const char* key) const;
    void Wrong(const char* key, const char* expected) const;

    const nlohmann::json& _object;
    std::string _path;
};

} // namespace engine
