#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioServer.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {
AudioServer* Existing() { return Engine::Exists() ? Engine::Get().FindServer<AudioServer>() : nullptr; }
} // namespace

AudioListener::~AudioListener() {
    if (auto* s = Existing()) s->UnregisterListener(this);
}

void AudioListener::OnEnable() { Engine::Get().Server<AudioServer>().RegisterListener(this); }

void AudioListener::OnDisable() {
    if (auto* s = Existing()) s->UnregisterListener(this);
}

void AudioListener::OnDestroy() {
    if (auto* s = Existing()) s->UnregisterListener(this);
}

bool AudioListener::pause() { return Engine::Exists() && Engine::Get().Server<AudioServer>().ListenerPaused(); }
void AudioListener::SetPause(bool paused) {
    if (Engine::Exists()) Engine::Get().Server<AudioServer>().SetListenerPaused(paused);
}
float AudioListener::volume() { return Engine::Exists() ? Engine::Get().Server<AudioServer>().ListenerVolume() : 1.f; }
void AudioListener::SetVolume(float value) {
    if (Engine::Exists()) Engine::Get().Server<AudioServer>().SetListenerVolume(value);
}

} // namespace engine
