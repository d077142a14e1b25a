// A template file: read, copied into a scene (the copy wakes) and destroyed again.
#include "FuzzPack.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& pack = qvfuzz::FuzzPack::Get();
    pack.Write("Resources/Fuzzed/Thing.prefab.json", data, size);
    if (auto prefab = engine::Resources::Load<engine::GameObject>("Fuzzed/Thing")) {
        try {
            if (engine::GameObject* copy = engine::Instantiate(prefab.get())) engine::DestroyImmediate(copy);
        } catch (const std::exception&) {
        }
    }
    // Nothing holds the template now: it leaves the cache, so the next input is read afresh.
    engine::Resources::UnloadUnusedAssets();
    return 0;
}
