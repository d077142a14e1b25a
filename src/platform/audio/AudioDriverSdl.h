#pragma once
// Audio through an SDL2 device: SDL's audio thread asks the server for each buffer.

#include <cstdint>

#include "platform/audio/AudioDriver.h"

namespace engine {

class AudioDriverSdl : public AudioDriver {
public:
    ~AudioDriverSdl() override;
    const char* Name() const override { return "SDL"; }
    bool Init(AudioServer& server, std::string& error) override;
    void Finish() override;
    int OutputFrequency() const override { return _frequency; }
    int OutputChannels() const override { return _channels; }

private:
    static void Callback(void* userdata, std::uint8_t* stream, int length);
    std::uint32_t _device = 0;
    int _frequency = 48000;
    int _channels = 2;
    AudioServer* _server = nullptr;
};

} // namespace engine
