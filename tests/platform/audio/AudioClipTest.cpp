/*
 * Builds small WAV files in memory and passes them to the AudioClip loaders, checking decoded
 * samples, the refusal of broken input with a null clip and one logged error, and the handling of
 * cut-off data. MakeWav turns a WavFormat description into bytes, so a test breaks a file by
 * changing one field. The last tests load clips from the source tree and edit the samples of a
 * clip made in code.
 */
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/engine/basics/Log.h"

using namespace engine;

namespace {

// The decoding cases fill this by position, so the order of the fields matters. Members left out
// at the end keep their defaults.
struct WavFormat {
    int format = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    int blockAlign = -1; // -1: consistent with the rest
    std::vector<std::uint8_t> data;
    bool withFormat = true;
    bool withData = true;
    std::uint32_t declaredDataSize = 0xFFFFFFFF; // default: the real size
};

// Writes the low byte first, as RIFF files need: 16 becomes 16, 0, 0, 0.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

std::vector<std::uint8_t> MakeWav(const WavFormat& s) {
    // The four zeros hold the place of the RIFF size, which is filled in once the total length is
    // known.
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // An unknown chunk first: readers must skip what they do not know (odd size, padded).
    b.insert(b.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    if (s.withFormat) {
        b.insert(b.end(), {'f', 'm', 't', ' '});
        Put32(b, 16);
        Put16(b, std::uint16_t(s.format));
        Put16(b, std::uint16_t(s.channels));
        Put32(b, std::uint32_t(s.rate));
        // Bytes per frame across all channels: 2 channels of 16 bits give 4. An explicit
        // blockAlign overrides this to produce a header that contradicts itself.
        const int align = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
        Put32(b, std::uint32_t(s.rate * align));
        Put16(b, std::uint16_t(align));
        Put16(b, std::uint16_t(s.bits));
    }
    if (s.withData) {
        b.insert(b.end(), {'d', 'a', 't', 'a'});
        Put32(b, s.declaredDataSize == 0xFFFFFFFF ? std::uint32_t(s.data.size()) : s.declaredDataSize);
        b.insert(b.end(), s.data.begin(), s.data.end());
    }
    // The RIFF size leaves out the 8 bytes of the tag and of the size field itself.
    const std::uint32_t riff = std::uint32_t(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

TEST(AudioClipTest, DecodesEachSampleFormat) {
    struct Case {
        const char* name;
        WavFormat format;
        int frames, channels;
        std::vector<float> expected;
    };
    float half = 0.5f;
    std::uint32_t halfBits;
    // Copies the bit pattern of the float; the shifts in the float case then lay it out low byte
    // first, whatever the byte order of the host.
    std::memcpy(&halfBits, &half, 4);
    // 8-bit samples are unsigned around 128, so 255 gives 127/128 and 0 gives -1. Wider integers
    // are signed and divided by their full range: bytes 0x00, 0x40 are 0x4000, and 16384 / 32768
    // is 0.5. A NaN sample is read as silence, so it can't spread into later arithmetic.
    const std::vector<Case> cases = {
        {"8-bit", {1, 1, 8000, 8, -1, {128, 255, 0}}, 3, 1, {0.f, 127.f / 128.f, -1.f}},
        {"16-bit stereo", {1, 2, 22050, 16, -1, {0x00, 0x40, 0x00, 0xC0}}, 1, 2, {0.5f, -0.5f}},
        {"24-bit", {1, 1, 48000, 24, -1, {0x00, 0x00, 0x40}}, 1, 1, {0.5f}},
        {"32-bit", {1, 1, 48000, 32, -1, {0x00, 0x00, 0x00, 0xC0}}, 1, 1, {-0.5f}},
        {"float", {3, 1, 44100, 32, -1,
                   {std::uint8_t(halfBits), std::uint8_t(halfBits >> 8), std::uint8_t(halfBits >> 16), std::uint8_t(halfBits >> 24)}},
         1, 1, {0.5f}},
        {"float NaN", {3, 1, 44100, 32, -1, {0x00, 0x00, 0xC0, 0x7F}}, 1, 1, {0.f}},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::LoadWavFromMemory(MakeWav(c.format), std::string("dir/") + c.name + ".wav");
        ASSERT_TRUE(clip) << c.name;
        // The clip name is the path without folder and extension: "dir/8-bit.wav" becomes "8-bit".
        EXPECT_EQ(clip->GetName(), c.name);
        // Counts frames, not single values: the stereo case has one frame but returns two floats.
        EXPECT_EQ(clip->samples(), c.frames) << c.name;
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
        EXPECT_EQ(clip->frequency(), c.format.rate) << c.name;
        std::vector<float> data;
        ASSERT_TRUE(clip->GetData(data, 0));
        ASSERT_EQ(data.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < data.size(); ++i) EXPECT_NEAR(data[i], c.expected[i], 1e-6f) << c.name << " " << i;
    }
}

TEST(AudioClipTest, BrokenFilesGiveNullWithAnError) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    WavFormat adpcm;
    adpcm.format = 2;
    WavFormat noChannels;
    noChannels.channels = 0;
    WavFormat oddBits;
    oddBits.bits = 12;
    WavFormat badAlign;
    // 16-bit mono needs 2 bytes per frame, so 3 disagrees with the other header fields.
    badAlign.blockAlign = 3;
    WavFormat noFormat;
    noFormat.withFormat = false;
    WavFormat noData;
    noData.withData = false;
    WavFormat slowRate;
    slowRate.rate = 0;
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not RIFF", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"compressed", MakeWav(adpcm)},
        {"no channels", MakeWav(noChannels)},
        {"12-bit", MakeWav(oddBits)},
        {"bad alignment", MakeWav(badAlign)},
        {"no format", MakeWav(noFormat)},
        {"no data", MakeWav(noData)},
        {"zero rate", MakeWav(slowRate)},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps the counts apart, and the name passed to the loader must
        // appear in the message.
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadWavFromMemory(c.bytes, c.name), nullptr) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error, c.name), 1) << c.name;
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav("/no/such/file.wav"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "/no/such/file.wav"), 1);
}

TEST(AudioClipTest, TruncatedDataKeepsTheWholeFramesThereAre) {
    WavFormat s;
    s.channels = 2;
    // At 4 bytes per frame, these 7 bytes hold one whole frame; the 3 left over are dropped.
    s.data = {0, 0x40, 0, 0x40, 0, 0x40, 0}; // one stereo frame and a partial one
    s.declaredDataSize = 4000;               // the header claims more than the file holds
    auto clip = AudioClip::LoadWavFromMemory(MakeWav(s), "short");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 1);
}

TEST(AudioClipTest, ContentClipsLoad) {
    struct Case {
        const char* file;
        float minLength, maxLength;
    };
    // MusicLoop has equal bounds, so its length must be exactly 2 seconds.
    for (const Case c : {Case{"Click", 0.01f, 0.1f}, Case{"Coin", 0.1f, 0.5f}, Case{"Whoosh", 0.2f, 0.6f},
                         Case{"MusicLoop", 2.f, 2.f}}) {
        auto clip = AudioClip::LoadWav(std::string(QV_SOURCE_DIR) + "/content/Resources/Audio/" + c.file + ".wav");
        ASSERT_TRUE(clip) << c.file;
        EXPECT_EQ(clip->GetName(), c.file);
        EXPECT_GE(clip->length(), c.minLength) << c.file;
        EXPECT_LE(clip->length(), c.maxLength) << c.file;
    }
}

TEST(AudioClipTest, SetDataLeavesPlayingBuffersAlone) {
    auto clip = AudioClip::Create("made", 4, 1, 8000);
    // Holds on to the current buffer, as a playing voice would. SetData must put its samples in
    // another buffer, or this one would change under the reader.
    const auto before = clip->Buffer();
    const std::vector<float> loud = {2.f, -2.f, 0.25f};
    // Starting at frame 2 of 4, only two values fit: 2 and -2 are limited to 1 and -1, and 0.25 is
    // dropped.
    ASSERT_TRUE(clip->SetData(loud, 2)); // clipped to the clip's end and to [-1, 1]
    EXPECT_EQ((*before)[2], 0.f);
    std::vector<float> data;
    clip->GetData(data, 0);
    EXPECT_EQ(data, (std::vector<float>{0, 0, 1, -1}));
    // Offsets outside the clip, past the end or negative, are refused with false.
    EXPECT_FALSE(clip->SetData(loud, 5));
    EXPECT_FALSE(clip->GetData(data, -1));
    EXPECT_EQ(AudioClip::Create("empty", 0, 1, 8000)->length(), 0.f);
}

} // namespace
