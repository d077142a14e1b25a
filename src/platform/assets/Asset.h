#pragma once
// Loadable assets: the base with its resource path, configuration assets (ScriptableObject:
// a named object of reflected fields, authored as *.asset.json) and plain files (TextAsset).
// The resource loader owns the assets it loaded; callers share them through shared_ptr.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/objects/Object.h"

namespace engine {

class Asset : public Object {
public:
    // Path under the resource root without extension ("Prefabs/GameContainer"); empty for
    // assets made at run time.
    const std::string& resourcePath() const { return _resourcePath; }
    void SetResourcePath(std::string path) { _resourcePath = std::move(path); }

private:
    std::string _resourcePath;
};

class ScriptableObject : public Asset {
public:
    // A fresh instance with the class's default field values, owned by the caller.
    template <typename T> static std::shared_ptr<T> CreateInstance() {
        auto instance = std::make_shared<T>();
        instance->SetName(SimpleTypeName<T>());
        return instance;
    }
    // By registered class name; null (and an error) when unknown or not a ScriptableObject.
    static std::shared_ptr<ScriptableObject> CreateInstance(std::string_view typeName);
    // The asset's file form: {"type": class, "name": name, ...editor fields}.
    std::string ToJsonText() const;
};

// A plain file under the resources: its bytes, readable as text.
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string bytes) : _bytes(std::move(bytes)) {}
    const std::string& text() const { return _bytes; }
    const std::string& bytes() const { return _bytes; }

private:
    std::string _bytes;
};

} // namespace engine
