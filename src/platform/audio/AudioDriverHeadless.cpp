#include "platform/audio/AudioDriverHeadless.h"

#include <cmath>

#include "platform/audio/AudioServer.h"

namespace engine {

void AudioDriverHeadless::Pump(AudioServer& server, double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    // A stalled frame is capped, so a breakpoint or a slow machine never asks for minutes
    // of sound at once; what is owed below one frame is carried so time stays exact.
    const double wanted = std::min(seconds, 1.0) * OutputFrequency() + _carry;
    const int frames = int(wanted);
    _carry = wanted - frames;
    if (frames <= 0) return;
    _scratch.resize(std::size_t(frames) * std::size_t(OutputChannels()));
    server.Mix(_scratch.data(), frames, OutputChannels(), OutputFrequency());
    _framesMixed += frames;
}

} // namespace engine
