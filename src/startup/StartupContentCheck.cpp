/*
 * Follows the start-up chain through the content: the first scene of the build, the loading entry
 * point in it, the scene that entry names, the GameManager there, and the level templates of the
 * catalogues among its configs. Scenes and templates are only parsed as JSON, while the configs
 * are loaded as assets. CheckStartupContent stops at the first fault and leaves one message in
 * error.
 */
#include "startup/StartupContentCheck.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

#include "levels/CommonLevel.h"
#include "levels/catalogue/CommonLocationsSettings.h"
#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/SerializeContext.h"
#include "platform/reflect/TypeRegistry.h"

namespace qv {

namespace {

using Json = nlohmann::json;

struct ParsedFile {
    std::string name; // as messages show it
    Json json;
};

bool ReadJson(const std::string& relative, ParsedFile& out, std::string& error) {
    std::filesystem::path file;
    std::string text, why;
    if (!engine::Content::Resolve(relative, file, why) || !engine::Content::ReadFile(file, text, why)) {
        error = relative + ": " + why;
        return false;
    }
    // Set before parsing, so that the message for invalid JSON can already use the described name.
    out.name = engine::Content::Describe(file);
    // The false turns parse exceptions off; invalid text comes back as a discarded value, tested
    // next.
    out.json = Json::parse(text, nullptr, false);
    if (out.json.is_discarded()) {
        error = out.name + ": not valid JSON";
        return false;
    }
    return true;
}

// A component whose type is missing, not a string or unknown to the registry is no match rather
// than an error, and a null base matches nothing.
bool IsA(const Json& component, const engine::TypeInfo* base) {
    auto type = component.find("type");
    if (type == component.end() || !type->is_string() || !base) return false;
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type->get<std::string>());
    return info && info->IsA(base);
}

// The first component of that class (or a derived one) on the object (and its children when
// deep), with its JSON path.
const Json* FindComponent(const Json& object, const std::string& path, const engine::TypeInfo* type, std::string& found,
                          bool deep = true) {
    // An object's own components are tried before its children, depth first. The result points
    // into the parsed document, so it is valid only while that document lives and stays unchanged.
    // The path is written only on a match, for example "$.roots[0].children[2].components[1]".
    if (!object.is_object()) return nullptr;
    if (auto components = object.find("components"); components != object.end() && components->is_array())
        for (std::size_t i = 0; i < components->size(); ++i)
            if (IsA((*components)[i], type)) {
                found = path + ".components[" + std::to_string(i) + "]";
                return &(*components)[i];
            }
    if (auto children = object.find("children"); deep && children != object.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            if (const Json* c = FindComponent((*children)[i], path + ".children[" + std::to_string(i) + "]", type, found))
                return c;
    return nullptr;
}

const Json* FindInScene(const Json& scene, const engine::TypeInfo* type, std::string& found) {
    auto roots = scene.find("roots");
    if (roots == scene.end() || !roots->is_array()) return nullptr;
    for (std::size_t i = 0; i < roots->size(); ++i)
        if (const Json* c = FindComponent((*roots)[i], "$.roots[" + std::to_string(i) + "]", type, found)) return c;
    return nullptr;
}

std::shared_ptr<engine::Object> LoadReference(const Json& reference) {
    // A plain string is loaded as a Resources path; any other form goes to the read context as an
    // asset reference.
    if (reference.is_string()) return engine::Resources::Load(reference.get<std::string>());
    std::string why;
    return engine::ReadContext().ResolveAsset(reference, why);
}

// Every level of the catalogue is a template whose root holds the level component.
bool CheckLevels(CommonLocationsSettings& catalogue, std::string& error) {
    const engine::TypeInfo* levelType = engine::TypeRegistry::Get().Find<CommonLevel>();
    bool ok = true;
    // The callback has no way to end the iteration, so after the first fault the remaining calls
    // return at once and error keeps the first message.
    catalogue.ForeachLocation([&](CommonLevelInfo& level) {
        if (!ok) return;
        const std::string owner = "level '" + level.Name + "' of the catalogue '" + catalogue.GetName() + "'";
        const std::string project = engine::Content::Guids().PathOf(level.LevelTemplateAsset.AssetGuid);
        if (level.LevelTemplateAsset.IsEmpty() || project.empty()) {
            error = owner + ": names no template the GUID map knows (GUID '" + level.LevelTemplateAsset.AssetGuid + "')";
            ok = false;
            return;
        }
        // This path only tests that the template lies under Resources. The file name is cut from
        // the project path after the 10 characters of "Resources/", with the extension kept:
        // "Assets/Resources/Levels/A.prefab" is read from "Resources/Levels/A.prefab.json".
        const std::string resource = engine::GuidMap::ResourcePathOf(project);
        ParsedFile file;
        if (resource.empty() || !ReadJson("Resources/" + project.substr(project.find("Resources/") + 10) + ".json", file, error)) {
            // When ReadJson was the one to fail, it has already written the message, which must
            // not be replaced.
            if (resource.empty()) error = owner + ": its template '" + project + "' is not under Resources";
            ok = false;
            return;
        }
        // The last argument, false, limits the search to the root's own components, so a level
        // component on a child object does not pass.
        auto root = file.json.find("root");
        std::string found;
        if (root == file.json.end() || !FindComponent(*root, "$.root", levelType, found, false)) {
            error = file.name + ": the template of " + owner + " holds no level component (" +
                    (levelType ? levelType->name : std::string("CommonLevel")) + ") on its root object";
            ok = false;
        }
    });
    return ok;
}

} // namespace

bool CheckStartupContent(std::string& error) {
    const auto& scenes = engine::Content::Build().scenes;
    // A build without scenes passes, and front() below needs at least one.
    if (scenes.empty()) return true;
    ParsedFile loading;
    if (!ReadJson(scenes.front(), loading, error)) return false;
    std::string entryPath;
    const Json* entry = FindInScene(loading.json, engine::TypeRegistry::Get().Find("LoadingGameEntryPoint"), entryPath);
    // A pack that starts straight in the game scene has its GameManager load on its own.
    if (!entry) return true;
    // Scene 1, the one after the loading scene, is used when the field is absent.
    long long next = 1;
    if (auto field = entry->find("_nextSceneIndex"); field != entry->end()) {
        if (!field->is_number_integer()) {
            error = loading.name + ": " + entryPath + "._nextSceneIndex: expected a whole number";
            return false;
        }
        next = field->get<long long>();
    }
    // Checked while still signed, because a negative index would turn into a huge one in the
    // size_t cast below. With two scenes, 0 and 1 pass while -1 and 2 are refused.
    if (next < 0 || next >= static_cast<long long>(scenes.size())) {
        error = loading.name + ": " + entryPath + "._nextSceneIndex: scene " + std::to_string(next) +
                " is not in the scene list of build.json (" + std::to_string(scenes.size()) + " scenes)";
        return false;
    }
    // Must outlive the manager pointer below, which points into its JSON.
    ParsedFile game;
    if (!ReadJson(scenes[static_cast<std::size_t>(next)], game, error)) return false;
    std::string managerPath;
    const Json* manager = FindInScene(game.json, engine::TypeRegistry::Get().Find("GameManager"), managerPath);
    if (!manager) {
        error = game.name + ": no object holds a GameManager, the game scene's entry point (the scene " +
                std::to_string(next) + " that " + loading.name + " loads)";
        return false;
    }
    // Configs that are not a level catalogue fail the cast and are passed over. A manager without
    // a _gameConfigs array has no levels to check here and passes.
    if (auto configs = manager->find("_gameConfigs"); configs != manager->end() && configs->is_array())
        for (const Json& reference : *configs)
            if (auto catalogue = std::dynamic_pointer_cast<CommonLocationsSettings>(LoadReference(reference)))
                if (!CheckLevels(*catalogue, error)) return false;
    return true;
}

} // namespace qv
