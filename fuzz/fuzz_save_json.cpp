// The JSON text of a save file, read into loose values as a save is loaded.
#include "FuzzPack.h"

#include <string>
#include <string_view>

#include "save/format/SaveJsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qvfuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qv::SaveValue value;
    std::string error;
    (void)qv::SaveJsonReader::TryParse(text, value, error);
    qv::SaveValue object;
    (void)qv::SaveJsonReader::TryReadObject(text, object, error);
    return 0;
}
