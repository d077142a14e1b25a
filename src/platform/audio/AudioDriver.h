#pragma once
// Where the audio server's mix goes. A real driver pulls the mix from its own thread
// (AudioServer::Mix); the headless one plays nothing and lets the server advance
// playback with the engine clock.

#include <string>

namespace engine {

class AudioServer;

enum class AudioDriverKind { Headless, Sdl };

// Linear gains of one voice on the left and right outputs.
struct StereoGain {
    float left = 0;
    float right = 0;
};

class AudioDriver {
public:
    virtual ~AudioDriver() = default;
    virtual const char* Name() const = 0;
    // Starts output; false (with `error` set) when no device can be opened.
    virtual bool Open(AudioServer& server, std::string& error) = 0;
    virtual void Close() = 0;
    // True when playback must advance with the engine clock instead of a device callback.
    virtual bool AdvancesWithClock() const = 0;
    virtual int OutputFrequency() const = 0;
    virtual int OutputChannels() const = 0;
};

} // namespace engine
