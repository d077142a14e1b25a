// WAV bytes decoded into an audio clip.
#include <span>

#include "FuzzPack.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qvfuzz::FuzzPack::Get(); // clips reach the audio server of an engine
    (void)engine::AudioClip::LoadWavFromMemory(std::span<const std::uint8_t>(data, size), "fuzzed");
    return 0;
}
