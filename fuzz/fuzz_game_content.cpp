// The same bytes as a level template and as a scene of the game's own components, on a booted
// game: the template is read and copied (its components' fields, Awake and OnEnable), a level in
// it lives through its start and finish, two frames are played (the first drawn); the scene is
// loaded on top of the running game for a drawn frame and unloaded again.
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "GameFuzzBoot.h"
#include "FuzzPack.h"
#include "levels/CommonLevel.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/SerializeContext.h"
#include "platform/reflect/Serializer.h"

namespace {

constexpr const char* TemplatePath = "Fuzzed/Level";
constexpr const char* TemplateFile = "Resources/Fuzzed/Level.prefab.json";

// Every component of the template written out as the release of unused assets writes a cached
// template to find what it holds (the fields as read from the bytes, references included).
void WriteTemplate(const engine::GameObject& root) {
    engine::WriteContext context;
    context.KeepExternals = true;
    std::vector<const engine::GameObject*> stack{&root};
    while (!stack.empty()) {
        const engine::GameObject* go = stack.back();
        stack.pop_back();
        for (const auto& component : go->AllComponents()) (void)engine::Serializer::WriteObject(*component, context);
        for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->Child(i));
    }
}

// The template is read from the bytes as the loader reads a template file, but not cached: a
// cached template leaves the cache only through the release of unused assets, which writes out
// every loaded scene and cached template to find what is still referenced (a quarter of a
// second on the booted game, most of a run). The file is written too, for references to it.
void PlayTemplate(const qvfuzz::GameFuzzBoot& boot, const nlohmann::json& json) {
    engine::ReadContext context(TemplateFile);
    const auto prefab = engine::Resources::Loader().ReadTemplate(json, "Level", TemplatePath, context);
    if (!prefab || !prefab->Root()) return;
    engine::GameObject* copy = engine::Instantiate(prefab->Root());
    if (!copy) return;
    // Any of the calls below may destroy the copy: each goes through the handle.
    const engine::Ref<engine::GameObject> held(copy);
    const engine::Ref<qv::CommonLevel> level(copy->GetComponent<qv::CommonLevel>());
    if (level) level->Initialize();
    if (level) level->StartLevel();
    boot.Tick(1);
    boot.Draw();
    boot.Tick(1);
    if (level) level->FinishLevel(false);
    if (level) level->Dispose();
    if (held) engine::DestroyImmediate(held.Get());
    if (prefab->Root()) WriteTemplate(*prefab->Root());
}

bool IsLoaded(engine::Engine& engine, const engine::Scene* scene) {
    for (engine::Scene* each : engine.Scenes().LoadedScenes())
        if (each == scene) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& boot = qvfuzz::GameFuzzBoot::Get();
    // Both readers refuse bytes that are no JSON object at their first step, in the same parser
    // (the scene loader reads the file back as it is): nothing of the game runs for them, so
    // neither file is written, no scene is loaded and no frame played.
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return 0;
    qvfuzz::WriteFile(boot.Root() / TemplateFile, data, size);
    qvfuzz::WriteFile(boot.Root() / qvfuzz::GameFuzzBoot::SceneFile, data, size);
    try {
        PlayTemplate(boot, json);
    } catch (const std::exception&) {
        // A throwing setter ends the read; the half-built template goes with its last handle.
    }

    engine::Scene* scene = nullptr;
    try {
        scene = engine::SceneLoader::LoadScene(qvfuzz::GameFuzzBoot::SceneName, engine::LoadSceneMode::Additive);
    } catch (const std::exception&) {
    }
    if (scene) {
        // A scene that holds nothing (the bytes were a template's) has no frame of its own to play.
        if (scene->rootCount() > 0) {
            boot.Tick(1);
            boot.Draw();
        }
        if (IsLoaded(boot.Engine(), scene) && boot.Engine().Scenes().sceneCount() > 1)
            boot.Engine().Scenes().UnloadSceneImmediate(scene);
    }
    boot.Tick(1); // the destroys deferred to the end of a frame
    // The next input must be read from its file, not taken from the cache: where this one loaded
    // the fuzzed file through a reference to it (or the scene did), unused assets are released.
    // The pack's own assets that it loaded stay cached, as in the game: there are only so many.
    if (engine::Resources::Loader().IsCached(TemplateFile)) engine::Resources::UnloadUnusedAssets();
    return 0;
}
