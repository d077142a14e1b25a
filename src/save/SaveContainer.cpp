/*
 * Packs one string into a small binary record stream and unpacks it again. The stream is a fixed
 * header, a string record with an id and a length prefix, the text bytes, and an end record.
 * Decoding walks the same layout in order, checks that enough bytes remain before each read, and
 * stops at the first mismatch with a reason. It accepts only the exact form that encoding
 * produces, so a change to one side needs the same change to the other.
 */
#include "save/SaveContainer.h"

#include <cstdint>
#include <limits>

#include "platform/engine/basics/Log.h"
#include "save/format/SaveUtf8.h"

namespace qv {

namespace {

constexpr std::uint8_t SerializationHeaderRecord = 0x00;
constexpr std::uint8_t BinaryObjectStringRecord = 0x06;
constexpr std::uint8_t MessageEndRecord = 0x0B;
constexpr std::int32_t RootId = 1;
constexpr std::int32_t HeaderId = -1;
constexpr std::int32_t MajorVersion = 1;
constexpr std::int32_t MinorVersion = 0;
constexpr std::int32_t StringObjectId = 1;

// Lowest byte first, whatever the machine's own byte order. Going through unsigned keeps the
// shifts well defined for negatives: -1 becomes FF FF FF FF.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Does no bounds check, so the caller must make sure that four bytes exist from at onward.
std::int32_t GetInt32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | bytes[at + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(bits);
}

SaveContainerDecodeResult Unreadable(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

} // namespace

// The text is not checked for valid UTF-8 here, but Decode refuses anything else, so callers must
// pass valid UTF-8 to be able to read it back.
std::vector<std::uint8_t> SaveContainer::Encode(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        engine::Log::Error("SaveContainer: text of " + std::to_string(text.size()) +
                           " bytes is too long to save");
        return {};
    }
    std::vector<std::uint8_t> out;
    // 23 is the header (17), the record type (1), the id (4) and the end record (1); 5 is the
    // longest length prefix.
    out.reserve(23 + 5 + text.size());
    out.push_back(SerializationHeaderRecord);
    PutInt32(out, RootId);
    PutInt32(out, HeaderId);
    PutInt32(out, MajorVersion);
    PutInt32(out, MinorVersion);
    out.push_back(BinaryObjectStringRecord);
    PutInt32(out, StringObjectId);
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits go out per byte, with the high bit set while more follow. A length of 300 gives
    // AC 02: the low seven bits are 44, plus the flag, and the remaining 2 ends the prefix.
    while (length >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(MessageEndRecord);
    return out;
}

SaveContainerDecodeResult SaveContainer::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return Unreadable("empty file");
    if (bytes.size() < HeaderSize) return Unreadable("file ends inside the header");
    if (bytes[0] != SerializationHeaderRecord)
        return Unreadable("first record is not a serialization header");
    const std::int32_t rootId = GetInt32(bytes, 1);
    if (rootId != RootId) return Unreadable("header root id is " + std::to_string(rootId) + ", not 1");
    const std::int32_t headerId = GetInt32(bytes, 5);
    if (headerId != HeaderId) return Unreadable("header id is " + std::to_string(headerId) + ", not -1");
    const std::int32_t major = GetInt32(bytes, 9);
    const std::int32_t minor = GetInt32(bytes, 13);
    if (major != MajorVersion || minor != MinorVersion)
        return Unreadable("stream version " + std::to_string(major) + "." + std::to_string(minor) +
                          ", not 1.0");

    // The string record must start here, so HeaderSize has to match the 17 bytes that Encode
    // writes before it.
    std::size_t pos = HeaderSize;
    if (pos >= bytes.size()) return Unreadable("file ends after the header");
    if (bytes[pos] != BinaryObjectStringRecord)
        return Unreadable("record after the header has type " + std::to_string(bytes[pos]) +
                          ", not a string");
    ++pos;
    if (bytes.size() - pos < 4) return Unreadable("file ends inside the string record's id");
    const std::int32_t objectId = GetInt32(bytes, pos);
    if (objectId != rootId)
        return Unreadable("string record id " + std::to_string(objectId) + " is not the root id");
    pos += 4;

    // Length: 7 bits per byte, lowest group first, at most five bytes, in its shortest form.
    std::uint64_t length = 0;
    std::size_t prefixBytes = 0;
    while (true) {
        if (pos >= bytes.size()) return Unreadable("file ends inside the text length");
        const std::uint8_t b = bytes[pos++];
        length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * prefixBytes);
        ++prefixBytes;
        if ((b & 0x80) == 0) {
            // A final zero byte adds nothing: 85 00 would mean 5, just like 05. Refusing it leaves
            // one valid prefix per length.
            if (prefixBytes > 1 && b == 0) return Unreadable("text length is not in its shortest form");
            break;
        }
        if (prefixBytes == 5) return Unreadable("text length runs past five bytes");
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return Unreadable("text length " + std::to_string(length) + " is beyond a 32-bit length");
    // Subtracting avoids an overflow that pos + length might cause. pos never exceeds the size
    // here, because it moves only past bytes already checked.
    if (length > bytes.size() - pos)
        return Unreadable("text length " + std::to_string(length) + " runs past the end of the file");

    const auto textBytes = bytes.subspan(pos, static_cast<std::size_t>(length));
    pos += static_cast<std::size_t>(length);
    if (pos >= bytes.size()) return Unreadable("file ends before the end record");
    if (bytes[pos] != MessageEndRecord)
        return Unreadable("record after the string has type " + std::to_string(bytes[pos]) + ", not the end");
    ++pos;
    // The end record must be the last byte, so a file with anything appended is refused as a
    // whole.
    if (pos != bytes.size())
        return Unreadable(std::to_string(bytes.size() - pos) + " bytes after the end record");
    const std::string_view text(reinterpret_cast<const char*>(textBytes.data()), textBytes.size());
    if (!SaveUtf8::IsValid(text)) return Unreadable("text is not valid UTF-8");
    return {std::string(text), {}};
}

} // namespace qv
