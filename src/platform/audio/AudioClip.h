#pragma once
// A sound asset: decoded PCM samples (interleaved floats in [-1, 1]) with their rate and
// channel count. Clips come from WAV files in content or are made in code; the sample
// buffer is shared with the voices that play it, so replacing a clip's data never pulls
// it from under the audio thread. WAV files under the resources load as clips by path.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    using SampleBuffer = std::shared_ptr<const std::vector<float>>;

    // Decodes a RIFF/WAVE file (PCM 8, 16, 24 or 32 bit, or 32-bit float). A missing or
    // broken file logs an error naming the path and gives nullptr.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // The same from bytes already in memory; `name` names the clip and the error.
    static std::shared_ptr<AudioClip> LoadWavFromMemory(std::span<const std::uint8_t> bytes, const std::string& name);
    // A silent clip of `lengthSamples` frames; frequency and channels are clamped to sane ranges.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels, int frequency);

    // Length in seconds (0 for an empty clip).
    float length() const;
    // Frames per channel.
    int samples() const { return _frames; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }

    // Copies interleaved samples starting at frame `offsetSamples`; false when out of range.
    bool GetData(std::vector<float>& out, int offsetSamples) const;
    // Overwrites interleaved samples from frame `offsetSamples` (clipped to the clip's end).
    bool SetData(std::span<const float> data, int offsetSamples);

    const SampleBuffer& Buffer() const { return _data; }

private:
    SampleBuffer _data = std::make_shared<const std::vector<float>>();
    int _frames = 0;
    int _channels = 1;
    int _frequency = 44100;
};

} // namespace engine
