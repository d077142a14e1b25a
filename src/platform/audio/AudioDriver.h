#pragma once
// Where the audio server's mix goes. A device driver pulls the mix from its own thread
// (AudioServer::Mix); a driver without a device is pumped once a frame on the main thread
// with the frame's real time and mixes that much into a buffer of its own.

#include <string>

namespace engine {

class AudioServer;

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
    virtual bool Init(AudioServer& server, std::string& error) = 0;
    // Stops output; no mix runs once it returns. Safe to call twice.
    virtual void Finish() = 0;
    // Called at the start of every frame with the real seconds since the last one. Drivers
    // with a device thread do nothing here.
    virtual void Pump(AudioServer& server, double seconds) {}
    virtual int OutputFrequency() const = 0;
    virtual int OutputChannels() const = 0;
};

} // namespace engine
