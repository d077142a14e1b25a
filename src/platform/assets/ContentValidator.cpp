#include "platform/assets/ContentValidator.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/assets/Content.h"
#include "platform/assets/HierarchyReader.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "platform/engine/objects/Scene.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/SerializeContext.h"

namespace engine {

namespace {

// A value met during the walk and how it was reached; the JSON path is spelled out only for
// a message, since a hostile file may nest values far too deep to keep a path per value.
struct Node {
    const nlohmann::json* value;
    int parent;
    std::string step; // ".key" or "[3]"
};

std::string PathOf(const std::vector<Node>& nodes, int index) {
    std::vector<const std::string*> steps;
    for (int i = index; i >= 0; i = nodes[i].parent) steps.push_back(&nodes[i].step);
    std::string path = "$";
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += **it;
    return path;
}

bool IsAssetReference(const nlohmann::json& value) {
    if (!value.is_object() || value.size() > 2) return false;
    auto guid = value.find("guid");
    auto path = value.find("path");
    return (guid != value.end() && guid->is_string()) || (path != value.end() && path->is_string());
}

bool CheckScene(const std::string& relative, std::string& error) {
    std::filesystem::path file;
    std::string why, text;
    if (!Content::Resolve(relative, file, why) || !Content::ReadFile(file, text, why)) {
        error = relative + ": " + why;
        return false;
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = Content::Describe(file) + ": not valid JSON";
        return false;
    }
    ReadContext context(Content::Describe(file));
    // Every field of every object, read as a load reads it (references by their field's type,
    // "Path/Name" strings included), into a scene that never wakes: nothing of it runs.
    if (auto roots = json.find("roots"); roots != json.end() && roots->is_array()) {
        try {
            Scene holding("Checked " + relative, -1);
            HierarchyBuild build;
            HierarchyReader reader(&holding, context);
            for (std::size_t i = 0; i < roots->size(); ++i)
                reader.CreateObject((*roots)[i], ".roots[" + std::to_string(i) + "]");
            reader.ReadFields();
            build.CommitAsleep();
        } catch (const std::exception& e) {
            error = Content::Describe(file) + ": " + e.what();
            return false;
        }
    }
    // References elsewhere in the file (scene settings) are followed by their shape.
    std::vector<Node> nodes{{&json, -1, ""}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const nlohmann::json& value = *nodes[i].value;
        if (IsAssetReference(value)) {
            std::string reason;
            if (!context.ResolveAsset(value, reason)) {
                error = Content::Describe(file) + ": " + PathOf(nodes, static_cast<int>(i)) + ": " +
                        (reason.empty() ? "missing asset" : reason);
                return false;
            }
            continue;
        }
        const int parent = static_cast<int>(i);
        if (value.is_object())
            for (auto it = value.begin(); it != value.end(); ++it) nodes.push_back({&it.value(), parent, "." + it.key()});
        else if (value.is_array())
            for (std::size_t k = 0; k < value.size(); ++k) nodes.push_back({&value[k], parent, "[" + std::to_string(k) + "]"});
    }
    return true;
}

} // namespace

bool ContentValidator::CheckReachableAssets(std::string& error) {
    Engine::Get().Server<ResourceLoader>(); // references resolve through it
    LogCapture capture(false);
    for (const std::string& scene : Content::Build().scenes)
        if (!CheckScene(scene, error)) return false;
    // Assets reached in turn report their own problems to the log.
    const auto errors = capture.Messages(LogLevel::Error);
    if (!errors.empty()) {
        error = errors.front() +
                (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more errors)" : "");
        return false;
    }
    return true;
}

bool ContentValidator::LoadFirstScene(std::string& error) {
    LogCapture capture(false);
    Scene* first = SceneLoader::LoadScene(0);
    const auto errors = capture.Messages(LogLevel::Error);
    if (first && errors.empty()) return true;
    // The scene's own first error names file and path; otherwise the first error logged.
    const std::string reason = !SceneLoader::LastError().empty() ? SceneLoader::LastError()
                               : !errors.empty()                 ? errors.front()
                                                                 : "the first scene cannot be loaded";
    error = reason + (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more errors)" : "");
    return false;
}

} // namespace engine
