#pragma once
// The binary envelope of a save file: a serialization-stream header, one string record holding the
// UTF-8 JSON text behind a 7-bit length prefix, and an end record. Decoding accepts exactly what
// Encode writes and reports anything else as unreadable, with the reason.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct SaveContainerDecodeResult {
    std::optional<std::string> text; // empty when the bytes are unreadable
    std::string error;               // why, when they are

    bool IsReadable() const { return text.has_value(); }
};

class SaveContainer {
public:
    // Header, string record and end record: 23 + k + n bytes for a text of n bytes, k being the
    // 1 to 5 bytes of its length. A text longer than a 32-bit signed length logs an error and
    // gives no bytes.
    static std::vector<std::uint8_t> Encode(std::string_view text);
    static SaveContainerDecodeResult Decode(std::span<const std::uint8_t> bytes);

    static constexpr std::size_t HeaderSize = 17;
};

} // namespace qv
