// The same bytes as a level template and as a scene of the game's own components, on a booted
// game: the template is read and copied (its components' fields, Awake and OnEnable), a level in
// it lives through its start and finish, two frames are played; the scene is loaded on top of
// the running game for a frame and unloaded again.
#include <exception>

#include "GameFuzzBoot.h"
#include "FuzzPack.h"
#include "levels/CommonLevel.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/objects/GameObject.h"

namespace {

void PlayTemplate(const qvfuzz::GameFuzzBoot& boot) {
    auto prefab = engine::Resources::Load<engine::GameObject>("Fuzzed/Level");
    if (!prefab) return;
    engine::GameObject* copy = engine::Instantiate(prefab.get());
    if (!copy) return;
    // Any of the calls below may destroy the copy: each goes through the handle.
    const engine::Ref<engine::GameObject> held(copy);
    const engine::Ref<qv::CommonLevel> level(copy->GetComponent<qv::CommonLevel>());
    if (level) level->Initialize();
    if (level) level->StartLevel();
    boot.Tick(2);
    if (level) level->FinishLevel(false);
    if (level) level->Dispose();
    if (held) engine::DestroyImmediate(held.Get());
}

bool IsLoaded(engine::Engine& engine, const engine::Scene* scene) {
    for (engine::Scene* each : engine.Scenes().LoadedScenes())
        if (each == scene) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& boot = qvfuzz::GameFuzzBoot::Get();
    qvfuzz::WriteFile(boot.Root() / "Resources/Fuzzed/Level.prefab.json", data, size);
    qvfuzz::WriteFile(boot.Root() / qvfuzz::GameFuzzBoot::SceneFile, data, size);
    try {
        PlayTemplate(boot);
    } catch (const std::exception&) {
        // A throwing setter ends the read; the loader has taken its half-built copy back.
    }
    engine::Resources::UnloadUnusedAssets();

    engine::Scene* scene = nullptr;
    try {
        scene = engine::SceneLoader::LoadScene(qvfuzz::GameFuzzBoot::SceneName, engine::LoadSceneMode::Additive);
    } catch (const std::exception&) {
    }
    if (scene) {
        boot.Tick(1);
        if (IsLoaded(boot.Engine(), scene) && boot.Engine().Scenes().sceneCount() > 1)
            boot.Engine().Scenes().UnloadSceneImmediate(scene);
    }
    boot.Tick(1); // the destroys deferred to the end of a frame
    engine::Resources::UnloadUnusedAssets();
    return 0;
}
