/*
 * Holds sound as interleaved float samples from -1 to 1 and fills them from WAV data, from silence
 * or from a caller's values. LoadWav reads a file and passes its bytes to LoadWavFromMemory, which
 * walks the chunks, checks the format and then decodes each sample. The sample buffer always has
 * frames times channels entries, and the offset arithmetic of GetData and SetData relies on that.
 * A buffer is not changed once a clip holds it: SetData swaps in a new one.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/basics/Log.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 8;
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 384000;

// Puts the bytes together by hand, as WAV is little-endian, so the result depends on neither the
// machine's byte order nor the alignment of p.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Scales by the size of the negative range, so the lowest value gives exactly -1 and the highest
// stays just under 1. The caller has already limited bits to 8, 16, 24 or 32, which leaves 32 for
// the default case.
float DecodeSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::uint32_t u = ReadU32(p);
        std::memcpy(&f, &u, sizeof f);
        // NaN or infinity in a file would poison the whole mix.
        return std::isfinite(f) ? std::clamp(f, -1.f, 1.f) : 0.f;
    }
    switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
    case 8: return (float(p[0]) - 128.f) / 128.f;
    case 16: return float(std::int16_t(ReadU16(p))) / 32768.f;
    case 24: {
        std::int32_t v = std::int32_t(p[0] | (p[1] << 8) | (p[2] << 16));
        // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, and taking away 16777216 gives
        // -1.
        if (v & 0x800000) v -= 0x1000000;
        return float(v) / 8388608.f;
    }
    default: return float(std::int32_t(ReadU32(p))) / 2147483648.f;
    }
}

std::shared_ptr<AudioClip> Fail(const std::string& name, const std::string& why) {
    Log::Error("AudioClip: cannot read '" + name + "': " + why);
    return nullptr;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail(path, "the file cannot be opened");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return LoadWavFromMemory(bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFromMemory(std::span<const std::uint8_t> bytes, const std::string& name) {
    // The size is tested first, because the two tags lie within the first 12 bytes.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(name, "not a RIFF/WAVE file");

    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t pos = 12;
    // Chunks may come in any order, so the loop only notes where things are and decoding waits
    // until it ends. Unknown chunks are skipped, and of repeated ones the last counts. The
    // condition keeps the 8-byte chunk header in bounds and the subtraction for the available
    // bytes from wrapping.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t declared = ReadU32(chunk + 4);
        const std::size_t available = bytes.size() - pos - 8;
        const std::size_t size = std::min(declared, available); // a truncated file keeps what it has
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return Fail(name, "format chunk too short");
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = ReadU32(chunk + 12);
            blockAlign = ReadU16(chunk + 20);
            bits = ReadU16(chunk + 22);
            if (format == 0xFFFE && size >= 26) format = ReadU16(chunk + 8 + 24); // extensible: sub-format tag
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 moves on by
        // 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }

    if (!haveFormat) return Fail(name, "no format chunk");
    if (!data) return Fail(name, "no data chunk");
    const bool isFloat = format == 3;
    if (format != 1 && !isFloat) return Fail(name, "unsupported encoding " + std::to_string(format) + " (PCM or float only)");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(name, "unsupported sample size " + std::to_string(bits));
    if (channels < 1 || channels > kMaxChannels) return Fail(name, "unsupported channel count " + std::to_string(channels));
    if (rate < std::uint32_t(kMinFrequency) || rate > std::uint32_t(kMaxFrequency))
        return Fail(name, "unsupported sample rate " + std::to_string(rate));
    const int bytesPerSample = bits / 8;
    // Together with the checks above this makes blockAlign at least 1, so the division below is
    // valid.
    if (blockAlign != channels * bytesPerSample) return Fail(name, "inconsistent block alignment");

    // An incomplete last frame is dropped: 10 bytes with 4 bytes per frame give 2 frames.
    const std::size_t frames = dataSize / std::size_t(blockAlign);
    // The limit keeps frames times channels within an int even at the highest channel count.
    if (frames > std::size_t(INT32_MAX / kMaxChannels)) return Fail(name, "too long");
    auto samples = std::make_shared<std::vector<float>>(frames * std::size_t(channels));
    for (std::size_t i = 0; i < samples->size(); ++i) (*samples)[i] = DecodeSample(data + i * bytesPerSample, bits, isFloat);

    auto clip = std::make_shared<AudioClip>();
    std::string clipName = name;
    // Cuts the folder and the last extension: "Audio/Click.wav" becomes "Click". A name that
    // starts with its only dot is kept whole.
    if (auto slash = clipName.find_last_of("/\\"); slash != std::string::npos) clipName.erase(0, slash + 1);
    if (auto dot = clipName.rfind('.'); dot != std::string::npos && dot > 0) clipName.erase(dot);
    clip->SetName(clipName);
    clip->_frames = int(frames);
    clip->_channels = channels;
    clip->_frequency = int(rate);
    clip->_data = std::move(samples);
    return clip;
}

// Makes a silent clip. Values out of range are clamped rather than refused, so it never returns
// null: 0 channels become 1.
std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(name);
    clip->_channels = std::clamp(channels, 1, kMaxChannels);
    clip->_frequency = std::clamp(frequency, kMinFrequency, kMaxFrequency);
    clip->_frames = std::clamp(lengthSamples, 0, INT32_MAX / kMaxChannels);
    clip->_data = std::make_shared<const std::vector<float>>(std::size_t(clip->_frames) * std::size_t(clip->_channels), 0.f);
    return clip;
}

float AudioClip::length() const { return _frequency > 0 ? float(_frames) / float(_frequency) : 0.f; }

// Offsets count frames, not floats: offset 3 of a stereo clip starts at float 6. An offset equal
// to the length succeeds with an empty result.
bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples > _frames) return false;
    out.assign(_data->begin() + std::ptrdiff_t(offsetSamples) * _channels, _data->end());
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples > _frames) return false;
    // Copy on write: voices already playing keep the buffer they started with.
    auto copy = std::make_shared<std::vector<float>>(*_data);
    const std::size_t start = std::size_t(offsetSamples) * std::size_t(_channels);
    // Data beyond the end is cut off, as a clip never grows: with 10 stereo frames and offset 8,
    // at most 20 - 16 = 4 values are taken.
    const std::size_t count = std::min(data.size(), copy->size() - start);
    for (std::size_t i = 0; i < count; ++i) (*copy)[start + i] = std::isfinite(data[i]) ? std::clamp(data[i], -1.f, 1.f) : 0.f;
    _data = std::move(copy);
    return true;
}

} // namespace engine
