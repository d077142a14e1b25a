#pragma once
// Audio without a device: nothing is heard, playback positions advance with the clock.

#include "platform/audio/AudioDriver.h"

namespace engine {

class AudioDriverHeadless : public AudioDriver {
public:
    const char* Name() const override { return "Headless"; }
    bool Open(AudioServer&, std::string&) override { return true; }
    void Close() override {}
    bool AdvancesWithClock() const override { return true; }
    int OutputFrequency() const override { return 48000; }
    int OutputChannels() const override { return 2; }
};

} // namespace engine
