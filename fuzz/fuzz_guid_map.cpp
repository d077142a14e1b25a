// The GUID map: parsed, then every entry looked up both ways.
#include <string>

#include "platform/assets/GuidMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::GuidMap map;
    map.Parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [guid, path] : map.Entries()) {
        (void)map.GuidOf(map.PathOf(guid));
        (void)engine::GuidMap::ResourcePathOf(path);
    }
    return 0;
}
