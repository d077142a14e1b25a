/*
 * Walks the chunks of a PNG held in memory and stops at the first rule broken, without inflating
 * any picture data. CheckPng matches the signature, then for each chunk proves its bounds before
 * reading it, checks the CRC if the chunk is critical, and branches on its type. Flags carry the
 * chunk order from one pass to the next, and the header's fields, filled in by the first chunk,
 * drive the later palette checks. InflatedBytes derives the raw picture size from those same
 * fields.
 */
#include "platform/render/assets/PngCheck.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kMaxChunkLength = 0x7fffffffu; // the format's own limit

// Big-endian, so 00 00 00 0D reads as 13. The casts come before the shifts so that a high first
// byte is not shifted into the sign bit of an int.
std::uint32_t Read32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// One entry per byte value, each the result of eight single-bit CRC steps, so that Crc can take
// whole bytes. Built on the first call; initialisation of the static is thread-safe.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
    const auto& table = CrcTable();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Bit depths each colour type allows.
bool DepthAllowed(std::uint8_t colourType, std::uint8_t depth) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; // grey
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;                // palette
        case 2: case 4: case 6: return depth == 8 || depth == 16;                            // RGB, grey+alpha, RGBA
        default: return false;
    }
}

std::string TypeName(const std::uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

} // namespace

std::uint64_t PngCheckResult::InflatedBytes() const {
    const std::uint64_t channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    // Rows are padded to whole bytes: 3x2 palette pixels at depth 4 take 12 bits a row, so 2 bytes
    // plus the filter byte, and 6 bytes over both rows.
    const std::uint64_t rowBits = std::uint64_t(width) * channels * bitDepth;
    return std::uint64_t(height) * (1 + (rowBits + 7) / 8);
}

PngCheckResult CheckPng(const std::uint8_t* bytes, std::size_t size) {
    PngCheckResult result;
    // Returns a copy of the result, so header fields read before the failure stay filled in;
    // callers must go by the error.
    const auto fail = [&result](std::string why) {
        result.error = std::move(why);
        return result;
    };
    if (bytes == nullptr || size == 0) return fail("no data");
    if (size < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes))
        return fail("not a PNG (no PNG signature)");

    std::size_t at = kSignature.size();
    bool seenHeader = false, seenPalette = false, seenEnd = false;
    bool inData = false, dataEnded = false;
    for (int index = 0; at < size; ++index) {
        // Length, type and CRC take 4 bytes each, so even an empty chunk needs 12. This must come
        // before the reads below, and it keeps the subtraction of 12 further down from wrapping.
        if (size - at < 12) return fail("truncated chunk at byte " + std::to_string(at));
        const std::uint32_t length = Read32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        if (length > kMaxChunkLength) return fail("chunk at byte " + std::to_string(at) + " has an impossible length");
        if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3]))
            return fail("chunk at byte " + std::to_string(at) + " has no valid type");
        // Compares with what is left instead of adding the length to the position, which could
        // overflow where size_t has 32 bits.
        if (std::uint64_t(size - at - 12) < length)
            return fail("chunk " + TypeName(type) + " at byte " + std::to_string(at) + " runs past the end of the file");
        const std::uint8_t* data = type + 4;
        // Bit 0x20 is a letter's case: 'I' (0x49) lacks it, so IHDR is critical; 't' (0x74) has
        // it, so tEXt is ancillary.
        const bool critical = (type[0] & 0x20) == 0;
        // Ancillary chunks with a bad CRC are skipped by the decoder; a critical one is damage.
        if (critical && Crc(type, std::size_t(length) + 4) != Read32(data + length))
            return fail("chunk " + TypeName(type) + " at byte " + std::to_string(at) + " fails its CRC");
        const std::string name = TypeName(type);
        // Later branches rely on this: colourType and bitDepth are set before a PLTE or IDAT is
        // looked at.
        if (index == 0 && name != "IHDR") return fail("the first chunk is " + name + ", not IHDR");

        if (name == "IHDR") {
            if (seenHeader) return fail("a second IHDR");
            if (length != 13) return fail("IHDR has " + std::to_string(length) + " bytes, not 13");
            seenHeader = true;
            result.width = Read32(data);
            result.height = Read32(data + 4);
            result.bitDepth = data[8];
            result.colourType = data[9];
            if (result.width == 0 || result.height == 0 || result.width > kMaxChunkLength || result.height > kMaxChunkLength)
                return fail("IHDR declares a size of " + std::to_string(result.width) + "x" + std::to_string(result.height));
            if (!DepthAllowed(result.colourType, result.bitDepth))
                return fail("IHDR declares colour type " + std::to_string(result.colourType) + " at bit depth " +
                            std::to_string(result.bitDepth));
            if (data[10] != 0 || data[11] != 0) return fail("IHDR declares an unknown compression or filter method");
            if (data[12] > 1) return fail("IHDR declares an unknown interlace method");
            result.interlaced = data[12] == 1;
        } else if (name == "PLTE") {
            if (inData || dataEnded) return fail("PLTE after the picture data");
            if (seenPalette) return fail("a second PLTE");
            if (length == 0 || length % 3 != 0 || length / 3 > 256) return fail("PLTE has " + std::to_string(length) + " bytes");
            // The header check has limited the depth to 8 by now, so the shift stays in range. At
            // depth 4, 16 entries fit; 51 bytes make 17 and fail.
            if (result.colourType == 3 && length / 3 > (1u << result.bitDepth))
                return fail("PLTE has more entries than the bit depth can index");
            if (result.colourType == 0 || result.colourType == 4) return fail("PLTE in a grey picture");
            seenPalette = true;
        } else if (name == "IDAT") {
            if (dataEnded) return fail("IDAT chunks are not consecutive");
            if (result.colourType == 3 && !seenPalette) return fail("a palette picture without PLTE");
            inData = true;
            result.dataBytes += length;
        } else if (name == "IEND") {
            if (length != 0) return fail("IEND carries data");
            seenEnd = true;
            at += std::size_t(length) + 12;
            break;
        } else {
            if (critical) return fail("unknown critical chunk " + name);
            // An ancillary chunk after picture data closes the run of IDATs; a further IDAT is
            // then refused.
            if (inData) dataEnded = true;
        }
        at += std::size_t(length) + 12;
    }
    // Reached only when nothing follows the signature, since a first chunk of another type has
    // already failed.
    if (!seenHeader) return fail("no IHDR");
    if (result.dataBytes == 0 && !inData) return fail("no IDAT");
    if (!seenEnd) return fail("no IEND (the file is cut short)");
    // Bytes after the end chunk are ignored, as decoders do.
    return result;
}

} // namespace engine
