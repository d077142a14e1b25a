#include "platform/audio/AudioDriverSdl.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/AudioServer.h"

namespace engine {

AudioDriverSdl::~AudioDriverSdl() { Finish(); }

bool AudioDriverSdl::Init(AudioServer& server, std::string& error) {
    if (_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDriverSdl::Callback;
    want.userdata = this;
    _server = &server;
    // Float samples are what the mix makes; let SDL convert if the device wants another format,
    // but take whatever rate and channel count it prefers and resample in the mix.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!_device) {
        error = SDL_GetError();
        _server = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _frequency = have.freq > 0 ? have.freq : 48000;
    _channels = have.channels > 0 ? have.channels : 2;
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioDriverSdl::Finish() {
    if (!_device) return;
    // Closing waits for a running callback to return, so the server outlives every mix.
    SDL_CloseAudioDevice(_device);
    _device = 0;
    _server = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDriverSdl::Callback(void* userdata, std::uint8_t* stream, int length) {
    auto* self = static_cast<AudioDriverSdl*>(userdata);
    const int frames = length / int(sizeof(float) * self->_channels);
    auto* out = reinterpret_cast<float*>(stream);
    if (!self->_server) {
        std::memset(stream, 0, std::size_t(length));
        return;
    }
    self->_server->Mix(out, frames, self->_channels, self->_frequency);
}

} // namespace engine
