// The build description: the pack is opened with the fuzzed build.json and checked as the
// executable checks it before it plays.
#include "FuzzPack.h"
#include "platform/assets/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& pack = qvfuzz::FuzzPack::Get();
    pack.Write("build.json", data, size);
    if (pack.Reopen()) {
        std::string error;
        (void)engine::Content::CheckJsonFiles(error);
        const auto& build = engine::Content::Build();
        for (int i = 0; i < static_cast<int>(build.scenes.size()); ++i) (void)build.BuildIndexOf(build.SceneName(i));
        for (int a = 0; a < 32; ++a) (void)build.LayersCollide(a, 31 - a);
    }
    return 0;
}
