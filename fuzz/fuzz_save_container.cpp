// The binary envelope of a save file. Any bytes decode or are refused; any text that encodes
// that is UTF-8 encodes and decodes back to itself.
#include "FuzzPack.h"

#include <cstdlib>
#include <span>
#include <string_view>

#include "save/SaveContainer.h"
#include "save/format/SaveUtf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qvfuzz::SilenceLog();
    (void)qv::SaveContainer::Decode(std::span<const std::uint8_t>(data, size));
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!qv::SaveUtf8::IsValid(text)) return 0;
    const auto bytes = qv::SaveContainer::Encode(text);
    const auto back = qv::SaveContainer::Decode(bytes);
    if (!back.IsReadable() || *back.text != text) std::abort();
    return 0;
}
