// PNG bytes decoded into a texture.
#include <vector>

#include "FuzzPack.h"
#include "platform/render/assets/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qvfuzz::FuzzPack::Get(); // textures reach the render server of an engine
    engine::Texture2D texture(1, 1);
    (void)texture.LoadImage(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
