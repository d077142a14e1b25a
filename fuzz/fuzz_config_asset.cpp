// A configuration asset file, read as the game reads its configs.
#include "FuzzPack.h"
#include "platform/assets/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& pack = qvfuzz::FuzzPack::Get();
    pack.Write("Resources/Fuzzed/Config.asset.json", data, size);
    if (auto asset = engine::Resources::Load<engine::ScriptableObject>("Fuzzed/Config")) (void)asset->ToJsonText();
    // Nothing holds the asset now: it leaves the cache, so the next input is read afresh.
    engine::Resources::UnloadUnusedAssets();
    return 0;
}
