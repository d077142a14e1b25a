// A scene file: read, woken and unloaded again through the scene loader.
#include "FuzzPack.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/runtime/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& pack = qvfuzz::FuzzPack::Get();
    pack.Write(qvfuzz::FuzzPack::SceneFile, data, size);
    auto& scenes = engine::Engine::Get().Scenes();
    engine::Scene* scene = nullptr;
    try {
        scene = engine::SceneLoader::LoadScene(qvfuzz::FuzzPack::SceneName, engine::LoadSceneMode::Additive);
    } catch (const std::exception&) {
        // A throwing setter ends the load; the loader has already taken its half-built scene back.
    }
    if (scene) scenes.UnloadSceneImmediate(scene);
    engine::Resources::UnloadUnusedAssets();
    return 0;
}
