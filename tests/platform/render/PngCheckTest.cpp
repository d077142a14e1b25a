// The structural check in front of the PNG decoder, and the size bound that follows it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/assets/PngCheck.h"
#include "platform/render/assets/Texture2D.h"
#include "platform/engine/basics/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v with the most significant byte first, the order PNG uses for lengths, sizes and CRCs:
// 258 goes in as 0, 0, 1, 2.
void Put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk before it is serialised. Png() works out the length and the CRC from these fields, so
// a case can edit type or data and still get a consistent chunk; only badCrc makes the checksum
// disagree.
struct Chunk {
    std::string type;
    Bytes data;
    bool badCrc = false;
};

// Lays out the 13 bytes of an IHDR: width, height, depth, colour type, then zeros for compression,
// filter and interlace method. Nothing is checked, so the cases can declare a zero width or a
// forbidden depth.
Bytes Header(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t colourType) {
    Bytes b;
    Put32(b, w);
    Put32(b, h);
    for (std::uint8_t v : {depth, colourType, std::uint8_t(0), std::uint8_t(0), std::uint8_t(0)}) b.push_back(v);
    return b;
}

// compressBound gives the worst-case size for the buffer, and compress2 then overwrites size with
// the length really used. Without the resize the unused tail would end up inside the IDAT chunk.
Bytes Packed(const Bytes& raw) {
    uLongf size = compressBound(raw.size());
    Bytes out(size);
    EXPECT_EQ(::compress2(out.data(), &size, raw.data(), raw.size(), 9), Z_OK);
    out.resize(size);
    return out;
}

// Writes the signature and then each chunk as length, type, data and CRC, in the order given.
// Order and presence are left to the caller, which is how the cases misplace or drop chunks.
Bytes Png(const std::vector<Chunk>& chunks) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const auto& c : chunks) {
        Put32(png, static_cast<std::uint32_t>(c.data.size()));
        // Taken after the length is written, because a PNG chunk's CRC covers its type and data
        // but not its length.
        const std::size_t start = png.size();
        png.insert(png.end(), c.type.begin(), c.type.end());
        png.insert(png.end(), c.data.begin(), c.data.end());
        auto crc = static_cast<std::uint32_t>(::crc32(::crc32(0, nullptr, 0), png.data() + start, png.size() - start));
        // Flipping the lowest bit is enough to make the stored CRC differ from the computed one.
        Put32(png, c.badCrc ? crc ^ 1u : crc);
    }
    return png;
}

// A 2x2 8-bit RGBA picture: two rows, each a filter byte and 8 bytes of pixels.
std::vector<Chunk> GoodChunks() {
    Bytes raw(2 * (1 + 8), 0x7f);
    // Each row is 9 bytes, so the filter bytes sit at 0 and 9. They must be reset to 0 (no
    // filter), since the fill value 0x7f is not a filter type PNG knows.
    raw[0] = raw[9] = 0;
    return {{"IHDR", Header(2, 2, 8, 6)}, {"IDAT", Packed(raw)}, {"IEND", {}}};
}

} // namespace

class PngCheckTest : public qvtest::EngineFixture {};

// Runs each broken or odd file through CheckPng alone and then through Texture2D::LoadImage, so
// that both must give the same verdict and the reason must also reach the log.
TEST_F(PngCheckTest, DamagedFilesAreNamedBeforeTheDecoderSeesThem) {
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        const char* error; // empty: the file is accepted and decodes
    };
    // Byte offsets follow from the layout: the signature takes 8 bytes and the IHDR chunk 4 + 4 +
    // 13 + 4 = 25, so b[33] is the top byte of the IDAT length, and 0xff there exceeds PNG's limit
    // of 2^31 - 1. IEND takes 12 bytes, so cutting 16 also removes the CRC of IDAT.
    const Case cases[] = {
        {"well formed", [] { return Png(GoodChunks()); }, ""},
        {"no data", [] { return Bytes{}; }, "no data"},
        {"wrong signature", [] { auto b = Png(GoodChunks()); b[1] = 'Q'; return b; }, "no PNG signature"},
        {"cut inside the data", [] { auto b = Png(GoodChunks()); b.resize(b.size() - 16); return b; }, "runs past the end"},
        {"cut between chunks", [] { auto c = GoodChunks(); c.pop_back(); return Png(c); }, "no IEND"},
        {"header CRC", [] { auto c = GoodChunks(); c[0].badCrc = true; return Png(c); }, "IHDR at byte 8 fails its CRC"},
        {"zero width", [] { auto c = GoodChunks(); c[0].data = Header(0, 2, 8, 6); return Png(c); }, "declares a size of 0x2"},
        {"RGB at depth 4", [] { auto c = GoodChunks(); c[0].data = Header(2, 2, 4, 2); return Png(c); },
         "colour type 2 at bit depth 4"},
        {"short header", [] { auto c = GoodChunks(); c[0].data.pop_back(); return Png(c); }, "IHDR has 12 bytes"},
        {"data first", [] { auto c = GoodChunks(); std::swap(c[0], c[1]); return Png(c); }, "the first chunk is IDAT"},
        {"unknown critical chunk", [] { auto c = GoodChunks(); c.insert(c.begin() + 1, {"QUUX", {1, 2}}); return Png(c); },
         "unknown critical chunk QUUX"},
        {"ancillary chunk with a bad CRC is skipped",
         [] { auto c = GoodChunks(); c.insert(c.begin() + 1, {"tEXt", {'a', 0, 'b'}, true}); return Png(c); }, ""},
        {"split data", [] { auto c = GoodChunks(); const Chunk data = c[1]; c.insert(c.begin() + 2, {"tEXt", {'a', 0, 'b'}}); c.insert(c.begin() + 3, data); return Png(c); },
         "not consecutive"},
        {"palette picture without a palette", [] { auto c = GoodChunks(); c[0].data = Header(2, 2, 8, 3); return Png(c); },
         "without PLTE"},
        {"bad chunk type", [] { auto c = GoodChunks(); c.insert(c.begin() + 1, {"t3Xt", {}}); return Png(c); }, "no valid type"},
        {"impossible length", [] { auto b = Png(GoodChunks()); b[33] = 0xff; return b; }, "impossible length"},
        {"bytes after the end are ignored", [] { auto b = Png(GoodChunks()); b.push_back(0); return b; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.make();
        const auto result = CheckPng(bytes.data(), bytes.size());
        if (*c.error == 0)
            EXPECT_TRUE(result.ok()) << result.error;
        else
            EXPECT_NE(result.error.find(c.error), std::string::npos) << "error: '" << result.error << "'";
        // Starts at 1x1 so that the width tells the outcome: 2 after a load, still 1 after a
        // refusal.
        Texture2D texture(1, 1);
        LogCapture log;
        EXPECT_EQ(texture.LoadImage(bytes), *c.error == 0);
        if (*c.error) {
            EXPECT_TRUE(log.Contains(c.error)) << "the load's error names what is wrong";
            EXPECT_EQ(texture.width(), 1);
        } else {
            EXPECT_EQ(texture.width(), 2);
        }
    }
}

TEST_F(PngCheckTest, TheSizeBoundIsOnTheStoredDepthNotOnTheDecodedPixels) {
    // 4096x4096 one-bit grey, all zero: 2 MB of rows pack into about 2 KB. Its RGBA form is
    // 64 MB, so a bound on the decoded size would refuse a picture that is perfectly sound.
    const std::uint32_t side = 4096;
    // A row is one filter byte plus 4096 / 8 = 512 bytes of pixels, so raw holds 4096 * 513 =
    // 2101248 bytes.
    Bytes raw(std::size_t(side) * (1 + side / 8), 0);
    const Bytes png = Png({{"IHDR", Header(side, side, 1, 0)}, {"IDAT", Packed(raw)}, {"IEND", {}}});
    // Keeps the premise honest: the file has to be tiny beside its decoded size for the load below
    // to prove anything.
    ASSERT_LT(png.size(), 4096u);
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.LoadImage(png));
    EXPECT_EQ(texture.width(), int(side));
    EXPECT_EQ(texture.GetPixel(5, 5), (Color{0, 0, 0, 1}));

    // The same header over a few bytes of data is still refused before anything is allocated.
    LogCapture log;
    // At 8-bit RGBA a row needs 1 + 4 * 4096 = 16385 bytes, about 67 MB in all. Deflate shrinks
    // data by a factor of about 1032 at best, so some 65 KB of IDAT would be needed, far more than
    // 64 packed zeros take.
    const Bytes bomb = Png({{"IHDR", Header(side, side, 8, 6)}, {"IDAT", Packed(Bytes(64, 0))}, {"IEND", {}}});
    EXPECT_FALSE(texture.LoadImage(bomb));
    EXPECT_TRUE(log.Contains("more than its data can hold"));
}
