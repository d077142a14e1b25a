#pragma once
// A structural check of PNG bytes, run before they reach the decoder: the signature, every
// chunk's length, type and CRC, the header's values, the palette and data chunks' order and the
// end chunk. A picture from the pack or a download that fails here never reaches libpng, and the
// error says what is wrong with it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct PngCheckResult {
    std::string error; // empty when the bytes are a well-formed PNG
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colourType = 0;
    bool interlaced = false;
    std::uint64_t dataBytes = 0; // compressed picture data, all IDAT chunks together

    bool ok() const { return error.empty(); }
    // Bytes of the inflated picture data (one filter byte per row, pixels at the declared depth),
    // without interlacing's extra rows: what the compressed data must at least expand to.
    std::uint64_t InflatedBytes() const;
};

PngCheckResult CheckPng(const std::uint8_t* bytes, std::size_t size);

} // namespace engine
