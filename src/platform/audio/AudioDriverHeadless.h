#pragma once
// Audio without a device: each frame mixes the frame's worth of sound into a scratch buffer
// that nobody hears, so headless runs go through the same mixing (and the same playback
// positions) as a device would.

#include <vector>

#include "platform/audio/AudioDriver.h"

namespace engine {

class AudioDriverHeadless : public AudioDriver {
public:
    const char* Name() const override { return "Headless"; }
    bool Init(AudioServer&, std::string&) override { return true; }
    void Finish() override {}
    void Pump(AudioServer& server, double seconds) override;
    int OutputFrequency() const override { return 48000; }
    int OutputChannels() const override { return 2; }

    // Frames mixed so far and the last buffer (tests read them).
    long long FramesMixed() const { return _framesMixed; }
    const std::vector<float>& LastBuffer() const { return _scratch; }

private:
    std::vector<float> _scratch;
    double _carry = 0; // fractional frames owed to the next pump
    long long _framesMixed = 0;
};

} // namespace engine
