#include "platform/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/assets/Content.h"
#include "platform/assets/HierarchyReader.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Scene.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/reflect/Serializer.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

const std::string kTemplateSuffix = ".prefab.json";
const std::string kConfigSuffix = ".asset.json";

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::unordered_map<std::string, FileLoader>& FileLoaders() {
    static std::unordered_map<std::string, FileLoader> loaders;
    return loaders;
}

std::unordered_set<std::string>& TemplateFileSuffixes() {
    static std::unordered_set<std::string> suffixes;
    return suffixes;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The registered loader suffix a file name ends with, longest first, so "Red.material.json"
// is named "Red"; otherwise its last extension.
std::string LoaderSuffixOf(const std::string& fileName) {
    const std::string lowered = Lowered(fileName);
    std::string best;
    for (const auto& [suffix, loader] : FileLoaders())
        if (suffix.size() > best.size() && suffix.size() < lowered.size() && EndsWith(lowered, suffix)) best = suffix;
    if (!best.empty()) return best;
    return Lowered(fs::path(fileName).extension().string());
}

// True for a registered loader suffix of more than one part (".material.json").
bool IsCompoundLoaderSuffix(const std::string& suffix) {
    return suffix.find('.', 1) != std::string::npos && FileLoaders().count(Lowered(suffix)) > 0;
}

// The loader for a file: the longest registered suffix wins, so "Hero.controller.json" can have
// a loader of its own while "Foo.bar.png" is still a ".png".
const FileLoader* FindFileLoader(const std::string& fileName) {
    auto it = FileLoaders().find(LoaderSuffixOf(fileName));
    return it == FileLoaders().end() ? nullptr : &it->second;
}

int Rank(const std::string& file, AssetKind kind) {
    const bool isTemplate = EndsWith(file, kTemplateSuffix) || TemplateFileSuffixes().contains(LoaderSuffixOf(file));
    const bool isConfig = EndsWith(file, kConfigSuffix);
    switch (kind) {
    case AssetKind::Template: return isTemplate ? 0 : -1;
    case AssetKind::Config: return isConfig ? 0 : -1;
    case AssetKind::File: return (isTemplate || isConfig) ? -1 : 0;
    case AssetKind::Any: return isTemplate ? 0 : isConfig ? 1 : 2;
    }
    return -1;
}

// Finds the file of a resource path; false when there is none. A refused path sets error.
bool FindFile(const std::string& resourcePath, AssetKind kind, fs::path& file, std::string& error) {
    fs::path base;
    if (!resourcePath.empty() && (resourcePath[0] == '/' || fs::path(resourcePath).is_absolute())) {
        error = "absolute path '" + resourcePath + "' is outside the content folder";
        return false;
    }
    if (!Content::Resolve("Resources/" + resourcePath, base, error)) return false;
    std::error_code ec;
    const fs::path dir = base.parent_path();
    const std::string stem = base.filename().string();
    if (stem.empty() || !fs::is_directory(dir, ec)) return false;
    std::vector<std::pair<int, std::string>> candidates;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '.')
            continue;
        const std::string rest = name.substr(stem.size() + 1);
        // "Foo.png" and "Foo.prefab.json" belong to "Foo"; "Foo.bar.png" belongs to "Foo.bar".
        if (rest != "prefab.json" && rest != "asset.json" && rest.find('.') != std::string::npos &&
            !FileLoaders().contains("." + rest))
            continue;
        if (EndsWith(name, ".meta")) continue;
        const int rank = Rank(name, kind);
        if (rank >= 0) candidates.emplace_back(rank, name);
    }
    if (candidates.empty()) return false;
    std::sort(candidates.begin(), candidates.end());
    // The chosen file must itself stay inside the content folder (it may be a link).
    const fs::path relative = fs::relative(dir / candidates.front().second, Content::Root(), ec);
    if (!Content::Resolve(relative.generic_string(), file, error)) return false;
    return fs::is_regular_file(file, ec);
}

std::string StemOf(const std::string& fileName) {
    for (const std::string* suffix : {&kTemplateSuffix, &kConfigSuffix})
        if (EndsWith(fileName, *suffix)) return fileName.substr(0, fileName.size() - suffix->size());
    if (const std::string suffix = LoaderSuffixOf(fileName); IsCompoundLoaderSuffix(suffix))
        return fileName.substr(0, fileName.size() - suffix.size());
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

std::shared_ptr<Object> ResolveReference(const nlohmann::json& reference, std::string& error) {
    if (!Engine::Exists()) {
        error = "assets cannot be loaded without an engine";
        return nullptr;
    }
    std::string path;
    AssetKind kind = AssetKind::Any;
    if (reference.is_string()) {
        path = reference.get<std::string>();
    } else if (auto p = reference.find("path"); p != reference.end() && p->is_string()) {
        path = p->get<std::string>();
    } else if (auto g = reference.find("guid"); g != reference.end() && g->is_string()) {
        const std::string guid = g->get<std::string>();
        const std::string project = Content::Guids().PathOf(guid);
        if (project.empty()) {
            error = "unknown GUID " + guid;
            return nullptr;
        }
        path = GuidMap::ResourcePathOf(project);
        if (path.empty()) {
            error = "GUID " + guid + " names '" + project + "', which is not under a Resources folder";
            return nullptr;
        }
        if (project.find(".prefab") != std::string::npos) kind = AssetKind::Template;
    } else {
        error = "an asset reference needs a \"path\" or a \"guid\"";
        return nullptr;
    }
    // A refused path is named as such, not as a missing asset.
    fs::path file;
    if (!Content::Resolve("Resources/" + path, file, error)) return nullptr;
    auto asset = Resources::Loader().Load(path, kind);
    if (!asset) {
        error = "missing asset '" + path + "'";
        return nullptr;
    }
    return AdaptAsset<Object>(asset);
}

nlohmann::json WriteReference(const Object* object) {
    if (!Engine::Exists()) return nullptr;
    if (!dynamic_cast<const GameObject*>(object) && !dynamic_cast<const Component*>(object)) {
        const std::string path = Resources::Loader().PathOf(object);
        if (!path.empty()) return {{"path", path}};
        return nullptr;
    }
    const GameObject* go = dynamic_cast<const GameObject*>(object);
    if (auto* c = dynamic_cast<const Component*>(object)) go = c->gameObject();
    if (!go) return nullptr;
    const Prefab* prefab = Resources::Loader().TemplateOf(go->scene());
    if (prefab && prefab->Root() == go) return {{"path", prefab->resourcePath()}};
    return nullptr;
}

} // namespace

ResourceLoader::ResourceLoader() {
    ReadContext::SetDefaultAssetResolver(ResolveReference);
    WriteContext::SetDefaultAssetWriter(WriteReference);
    _system = Engine::Get().AddSystem(LoopPhase::PreUpdate, "ResourceLoader", [this] { RunQueued(); });
}

ResourceLoader::~ResourceLoader() {
    _queue.clear();
    // Templates hold scene objects: release them while the engine still stands.
    while (!_cache.empty()) {
        auto cache = std::move(_cache);
        _cache.clear();
        cache.clear();
    }
}

std::shared_ptr<Object> ResourceLoader::Load(const std::string& path, AssetKind kind) {
    if (_root != Content::Root()) {
        // Another content pack was opened: nothing cached belongs to it.
        _files.clear();
        _cache.clear();
        _root = Content::Root();
    }
    // A path found before skips the folder scan while its asset is cached.
    const std::string lookup = std::to_string(static_cast<int>(kind)) + ":" + path;
    if (auto known = _files.find(lookup); known != _files.end())
        if (auto it = _cache.find(known->second); it != _cache.end()) return it->second.object;
    fs::path file;
    std::string error;
    if (!FindFile(path, kind, file, error)) {
        if (!error.empty()) Log::Error("Resources: cannot load '" + path + "': " + error);
        return nullptr;
    }
    const std::string key = fs::relative(file, Content::Root()).generic_string();
    _files[lookup] = key;
    if (auto it = _cache.find(key); it != _cache.end()) return it->second.object;
    return LoadFile(path, file);
}

std::shared_ptr<Prefab> ResourceLoader::ReadTemplate(const nlohmann::json& json, const std::string& name,
                                                     const std::string& resourcePath, ReadContext& context,
                                                     const std::function<void(const std::shared_ptr<Prefab>&)>& made) {
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "root") {
            auto step = context.Key(it.key());
            context.Error("unknown key '" + it.key() + "' of a template");
        }
    auto root = json.find("root");
    if (root == json.end()) {
        Log::Error(context.File() + ": $: a template needs a \"root\" object");
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->SetName(name);
    prefab->SetResourcePath(resourcePath);
    if (made) made(prefab);
    HierarchyBuild build;
    HierarchyReader reader(prefab->HoldingScene(), context);
    GameObject* go = reader.CreateObject(*root, ".root");
    if (go && !root->contains("name")) go->SetName(name);
    prefab->SetRoot(go);
    reader.ReadFields();
    build.CommitAsleep(); // a template never wakes; its copies do
    return prefab;
}

std::shared_ptr<Object> ResourceLoader::LoadFile(const std::string& resourcePath, const fs::path& file) {
    const std::string key = fs::relative(file, Content::Root()).generic_string();
    const std::string fileName = file.filename().string();
    const std::string name = StemOf(fileName);
    std::string bytes, error;
    if (!Content::ReadFile(file, bytes, error)) {
        Log::Error("Resources: " + error);
        return nullptr;
    }
    const std::string described = Content::Describe(file);

    if (EndsWith(fileName, kTemplateSuffix) || EndsWith(fileName, kConfigSuffix)) {
        nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            Log::Error(described + ": not a valid JSON object");
            return nullptr;
        }
        ReadContext context(described);
        if (EndsWith(fileName, kTemplateSuffix))
            // Cached before its fields are read, so references back to it resolve.
            return ReadTemplate(json, name, resourcePath, context,
                                [&](const std::shared_ptr<Prefab>& prefab) { _cache[key] = {prefab, resourcePath}; });
        auto type = json.find("type");
        if (type == json.end() || !type->is_string()) {
            Log::Error(described + ": $: a configuration asset needs a \"type\"");
            return nullptr;
        }
        std::shared_ptr<ScriptableObject> asset;
        {
            auto step = context.Key("type");
            const TypeInfo* info = TypeRegistry::Get().Find(type->get<std::string>());
            if (!info || !info->IsA(TypeRegistry::Get().Find<ScriptableObject>()) || info->isAbstract) {
                context.Error("unknown configuration asset class '" + type->get<std::string>() + "'");
                return nullptr;
            }
            asset = ScriptableObject::CreateInstance(info->name);
        }
        if (!asset) return nullptr;
        std::string assetName = name;
        if (auto n = json.find("name"); n != json.end()) {
            auto step = context.Key("name");
            ReadValue(*n, assetName, context);
        }
        asset->SetName(assetName);
        asset->SetResourcePath(resourcePath);
        _cache[key] = {asset, resourcePath};
        Serializer::ReadObject(*asset, json, context, {"name"});
        return asset;
    }

    std::shared_ptr<Object> asset;
    if (const FileLoader* loader = FindFileLoader(file.filename().string())) {
        asset = (*loader)(file.string(), bytes, error);
        if (!asset) {
            Log::Error(described + ": " + (error.empty() ? "cannot be loaded" : error));
            return nullptr;
        }
    } else {
        asset = std::make_shared<TextAsset>(std::move(bytes));
    }
    asset->SetName(name);
    if (auto* own = dynamic_cast<Asset*>(asset.get())) own->SetResourcePath(resourcePath);
    _cache[key] = {asset, resourcePath};
    return asset;
}

std::shared_ptr<ResourceRequest> ResourceLoader::LoadAsync(const std::string& path, AssetKind kind) {
    auto request = std::make_shared<ResourceRequest>();
    request->path = path;
    request->kind = kind;
    _queue.push_back(request);
    return request;
}

void ResourceLoader::RunQueued() {
    if (_queue.empty()) return;
    // Requests made while these complete wait for the next frame.
    auto queue = std::move(_queue);
    _queue.clear();
    for (auto& request : queue) {
        request->SetProgress(0.5f);
        request->asset = Load(request->path, request->kind);
        request->Finish(request->asset ? "" : "no resource at '" + request->path + "'");
    }
}

void ResourceLoader::Unload(const Object* asset) {
    if (!asset) return;
    for (auto it = _cache.begin(); it != _cache.end(); ++it) {
        auto* prefab = dynamic_cast<Prefab*>(it->second.object.get());
        if (it->second.object.get() == asset || (prefab && prefab->Root() == asset)) {
            if (prefab) {
                Log::Error("Resources: UnloadAsset may only be used on individual assets, not on templates");
                return;
            }
            auto held = it->second.object;
            _cache.erase(it);
            DestroyImmediate(held.get());
            return;
        }
    }
}

namespace {

// Writes the fields of every component of the scene's objects into the context (which collects
// what they refer to outside it).
void WriteSceneComponents(const Scene& scene, WriteContext& context) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            for (const auto& component : go->AllComponents()) (void)Serializer::WriteObject(*component, context);
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->Child(i));
        }
    }
}

// The scene object an object reference names: the object itself or a component's object.
const GameObject* ObjectOf(const Object* object) {
    if (auto* component = dynamic_cast<const Component*>(object)) return component->gameObject();
    return dynamic_cast<const GameObject*>(object);
}

// Every shared reference an asset's fields hold (a template: the fields of every component of
// its objects), found by writing the fields out the way a clone does, which collects them.
// The assets an asset holds; into `reached` go the objects outside it that its object
// references name (a component of another template, for one).
std::vector<std::shared_ptr<Object>> HeldAssets(const Object& asset, std::vector<Object*>& reached) {
    WriteContext context;
    context.KeepExternals = true;
    if (auto* prefab = dynamic_cast<const Prefab*>(&asset)) {
        if (Scene* scene = prefab->HoldingScene()) WriteSceneComponents(*scene, context);
    } else {
        (void)Serializer::WriteObject(asset, context);
    }
    reached = context.Externals();
    return context.ExternalAssets();
}

// The objects (or the objects of the components) that the fields of every component in the
// loaded scenes refer to.
std::vector<const GameObject*> ObjectsReachedFromLoadedScenes() {
    std::vector<const GameObject*> result;
    if (!Engine::Exists()) return result;
    WriteContext context;
    context.KeepExternals = true;
    for (Scene* scene : Engine::Get().Scenes().LoadedScenes()) WriteSceneComponents(*scene, context);
    for (Object* object : context.Externals())
        if (const GameObject* go = ObjectOf(object)) result.push_back(go);
    return result;
}

void NullAssetReferences(nlohmann::json& value) {
    if (value.is_object() && value.size() == 1 && value.contains("$externalAsset")) {
        value = nullptr;
        return;
    }
    if (value.is_structured())
        for (auto& element : value) NullAssetReferences(element);
}

// Lets go of what a released asset holds, so that assets holding each other are freed too: a
// template's objects go (they never woke), a configuration asset's references are emptied.
void ReleaseHeld(Object& asset) {
    if (auto* prefab = dynamic_cast<Prefab*>(&asset)) {
        prefab->SetRoot(nullptr);
        if (Scene* scene = prefab->HoldingScene())
            for (GameObject* root : scene->GetRootGameObjects()) DestroyImmediate(root);
        return;
    }
    const TypeInfo* type = TypeRegistry::Get().TypeOf(asset);
    if (!type) return;
    WriteContext write;
    write.KeepExternals = true;
    nlohmann::json fields = Serializer::WriteObject(asset, write);
    if (write.ExternalAssets().empty()) return;
    NullAssetReferences(fields);
    ReadContext read("<released asset>");
    read.LogErrors = false;
    read.ReportUnknownFields = false;
    (void)Serializer::ReadObject(asset, fields, read, {});
}

} // namespace

int ResourceLoader::UnloadUnused() {
    // An asset is in use when something outside the cache holds it: more holders than the
    // cache's own reference and the references other cached assets hold. Whatever such an
    // asset reaches is in use too; the rest goes, cycles of assets holding each other included.
    std::vector<std::shared_ptr<Object>*> assets;
    // Weak keys: counting holders must not add any.
    std::map<std::weak_ptr<Object>, std::size_t, std::owner_less<std::weak_ptr<Object>>> indexOf;
    for (auto& [key, entry] : _cache) {
        indexOf.emplace(entry.object, assets.size());
        assets.push_back(&entry.object);
    }
    // A template is reached through the objects of its scene as well: a character template's
    // reference to its ragdoll template's component keeps that template while the character
    // template is used (such a reference adds no holder to the count below).
    std::unordered_map<const Scene*, std::size_t> templateOfScene;
    for (std::size_t i = 0; i < assets.size(); ++i)
        if (auto* prefab = dynamic_cast<const Prefab*>(assets[i]->get()))
            if (const Scene* scene = prefab->HoldingScene()) templateOfScene.emplace(scene, i);
    std::vector<std::vector<std::size_t>> holds(assets.size());
    std::vector<long> heldByCache(assets.size(), 0);
    for (std::size_t i = 0; i < assets.size(); ++i) {
        std::vector<Object*> reached;
        for (const auto& held : HeldAssets(**assets[i], reached)) {
            auto it = indexOf.find(std::weak_ptr<Object>(held));
            if (it == indexOf.end()) continue;
            holds[i].push_back(it->second);
            ++heldByCache[it->second];
        }
        for (Object* object : reached) {
            const GameObject* go = ObjectOf(object);
            if (!go) continue;
            auto it = templateOfScene.find(go->scene());
            if (it != templateOfScene.end() && it->second != i) holds[i].push_back(it->second);
        }
    }
    std::vector<bool> used(assets.size(), false);
    std::vector<std::size_t> stack;
    for (std::size_t i = 0; i < assets.size(); ++i)
        if (assets[i]->use_count() - 1 - heldByCache[i] > 0) {
            used[i] = true;
            stack.push_back(i);
        }
    // A template named by an object of a loaded scene (a spawner's reference to the template it
    // copies) is in use although such a reference holds no count.
    if (!templateOfScene.empty())
        for (const GameObject* go : ObjectsReachedFromLoadedScenes()) {
            auto it = templateOfScene.find(go->scene());
            if (it != templateOfScene.end() && !used[it->second]) {
                used[it->second] = true;
                stack.push_back(it->second);
            }
        }
    while (!stack.empty()) {
        const std::size_t i = stack.back();
        stack.pop_back();
        for (std::size_t j : holds[i])
            if (!used[j]) {
                used[j] = true;
                stack.push_back(j);
            }
    }
    std::vector<std::shared_ptr<Object>> released;
    for (std::size_t i = 0; i < assets.size(); ++i)
        if (!used[i]) released.push_back(*assets[i]);
    indexOf.clear();
    assets.clear();
    for (auto it = _cache.begin(); it != _cache.end();) {
        const bool gone = std::any_of(released.begin(), released.end(),
                                      [&](const std::shared_ptr<Object>& r) { return r == it->second.object; });
        it = gone ? _cache.erase(it) : std::next(it);
    }
    // While everything is still alive (a reference to a destroyed asset writes as nothing):
    // configuration assets first, as their references may point into a template's objects.
    for (auto& asset : released)
        if (!dynamic_cast<Prefab*>(asset.get())) ReleaseHeld(*asset);
    for (auto& asset : released)
        if (dynamic_cast<Prefab*>(asset.get())) ReleaseHeld(*asset);
    for (auto& asset : released) DestroyImmediate(asset.get());
    const int count = static_cast<int>(released.size());
    released.clear();
    return count;
}

const Prefab* ResourceLoader::TemplateOf(const Scene* scene) const {
    if (!scene) return nullptr;
    for (auto& [key, entry] : _cache)
        if (auto* prefab = dynamic_cast<const Prefab*>(entry.object.get()); prefab && prefab->HoldingScene() == scene)
            return prefab;
    return nullptr;
}

std::string ResourceLoader::PathOf(const Object* asset) const {
    if (!asset) return {};
    for (auto& [key, entry] : _cache)
        if (entry.object.get() == asset) return entry.resourcePath;
    return {};
}

std::shared_ptr<Object> Resources::LoadAssetByGuid(const std::string& guid) {
    const std::string project = Content::Guids().PathOf(guid);
    const std::string path = GuidMap::ResourcePathOf(project);
    if (path.empty()) return nullptr;
    return Loader().Load(path, project.find(".prefab") != std::string::npos ? AssetKind::Template : AssetKind::Any);
}

void Resources::RegisterFileLoader(const std::string& extension, FileLoader loader) {
    FileLoaders()[extension] = std::move(loader);
}

void RegisterTemplateFileLoader(const std::string& extension, FileLoader loader) {
    TemplateFileSuffixes().insert(Lowered(extension));
    FileLoaders()[extension] = std::move(loader);
}

} // namespace engine
