#pragma once
// The resource loader: files under <content>/Resources, addressed by their path relative to
// that folder without extension ("Prefabs/GameContainer", "Configs/Music config").
//   *.prefab.json  templates (loaded as GameObject or as a component of the template's root)
//   *.asset.json   configuration assets ({"type": "SomeConfig", "name": ..., fields})
//   anything else  plain files: a loader registered for the extension, else a TextAsset
// Loaded assets are cached and shared; UnloadUnusedAssets releases the ones nobody holds.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/assets/Prefab.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

class ReadContext;

enum class AssetKind { Any, Template, Config, File };

template <typename T> constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T> || std::is_same_v<T, Prefab>)
        return AssetKind::Template;
    else if constexpr (std::is_base_of_v<ScriptableObject, T>)
        return AssetKind::Config;
    else if constexpr (std::is_same_v<T, TextAsset>)
        return AssetKind::File;
    else
        return AssetKind::Any;
}

// The shared asset as the type asked for: a template's root object or one of its root's
// components, or the asset itself. Empty when it is none of those.
template <typename T> std::shared_ptr<T> AdaptAsset(const std::shared_ptr<Object>& asset) {
    if (!asset) return nullptr;
    if constexpr (!std::is_base_of_v<GameObject, T> && !std::is_base_of_v<Component, T> &&
                  !std::is_same_v<T, Object>) {
        return std::dynamic_pointer_cast<T>(asset);
    } else {
        auto* prefab = dynamic_cast<Prefab*>(asset.get());
        if (!prefab || !prefab->Root()) {
            if constexpr (std::is_same_v<T, Object>) return asset;
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            return std::shared_ptr<T>(asset, prefab->Root());
        } else {
            T* component = prefab->Root()->GetComponent<T>();
            return component ? std::shared_ptr<T>(asset, component) : nullptr;
        }
    }
}

class ResourceRequest : public AsyncOperation {
public:
    std::shared_ptr<Object> asset;
    template <typename T> std::shared_ptr<T> GetAsset() const { return AdaptAsset<T>(asset); }
    std::string path;
    AssetKind kind = AssetKind::Any;
};

// Makes an asset of a plain file (any engine object: clips, textures, ...).
using FileLoader = std::function<std::shared_ptr<Object>(const std::string& file, const std::string& bytes, std::string& error)>;

// The loader of one engine (its cache goes with the engine).
class ResourceLoader : public EngineServer {
public:
    ResourceLoader();
    ~ResourceLoader() override;

    std::shared_ptr<Object> Load(const std::string& path, AssetKind kind);
    std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, AssetKind kind);
    void Unload(const Object* asset);
    int UnloadUnused();
    int CachedCount() const { return static_cast<int>(_cache.size()); }
    // The template whose holding scene this is, or null.
    const Prefab* TemplateOf(const Scene* scene) const;
    // Runs the queued asynchronous requests (once per frame, by the loop).
    void RunQueued();
    // The resource path an asset was loaded from; empty for anything else.
    std::string PathOf(const Object* asset) const;
    // Whether a file (relative to the content root, "Resources/Enemy.prefab.json") is cached.
    bool IsCached(const std::string& file) const { return _cache.contains(file); }
    // Builds a template from the JSON of a template file as Load does (its references resolve
    // through this loader), without caching it; `made` sees the template before its fields are
    // read. Null when the file holds none.
    std::shared_ptr<Prefab> ReadTemplate(const nlohmann::json& json, const std::string& name,
                                         const std::string& resourcePath, ReadContext& context,
                                         const std::function<void(const std::shared_ptr<Prefab>&)>& made = {});

private:
    std::shared_ptr<Object> LoadFile(const std::string& resourcePath, const std::filesystem::path& file);
    struct Entry {
        std::shared_ptr<Object> object;
        std::string resourcePath;
    };
    std::unordered_map<std::string, Entry> _cache; // by file, relative to the content root
    std::unordered_map<std::string, std::string> _files;            // "<kind>:<path>" -> cache key
    std::filesystem::path _root; // the content folder the cache belongs to
    std::vector<std::shared_ptr<ResourceRequest>> _queue;
    Engine::SystemId _system = 0;
};

class Resources {
public:
    template <typename T> static std::shared_ptr<T> Load(const std::string& path) {
        return AdaptAsset<T>(Loader().Load(path, AssetKindOf<T>()));
    }
    // Any asset at the path (templates come back as their root object).
    static std::shared_ptr<Object> Load(const std::string& path) { return Load<Object>(path); }
    template <typename T> static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
        return Loader().LoadAsync(path, AssetKindOf<T>());
    }
    // By the GUID map's entry ("Resources/..." project path); null when unknown or no resource.
    template <typename T> static std::shared_ptr<T> LoadByGuid(const std::string& guid) {
        return AdaptAsset<T>(LoadAssetByGuid(guid));
    }
    static std::shared_ptr<Object> LoadAssetByGuid(const std::string& guid);
    // Drops the asset from the cache; handles to it read empty at once.
    static void UnloadAsset(const Object* asset) { Loader().Unload(asset); }
    // Releases every cached asset that nothing outside the cache holds; returns how many.
    static int UnloadUnusedAssets() { return Loader().UnloadUnused(); }
    // Registers how plain files with an extension (".png") become assets.
    static void RegisterFileLoader(const std::string& extension, FileLoader loader);

    static ResourceLoader& Loader() { return Engine::Get().Server<ResourceLoader>(); }
};

} // namespace engine
