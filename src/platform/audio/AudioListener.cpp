/*
 * Registers the listener with the audio server while enabled and withdraws it on disable, destroy
 * and deletion, where repeats change nothing. Without an engine, the global pause reads false,
 * volume reads 1, and setting either does nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioServer.h"
#include "platform/engine/runtime/Engine.h"

namespace engine {

namespace {
// Avoids AudioServer::Get, which would install a headless server during teardown if none were
// found.
AudioServer* Existing() { return Engine::Exists() ? Engine::Get().FindServer<AudioServer>() : nullptr; }
} // namespace

AudioListener::~AudioListener() {
    if (auto* s = Existing()) s->UnregisterListener(this);
}

void AudioListener::OnEnable() { AudioServer::Get().RegisterListener(this); }

void AudioListener::OnDisable() {
    if (auto* s = Existing()) s->UnregisterListener(this);
}

void AudioListener::OnDestroy() {
    if (auto* s = Existing()) s->UnregisterListener(this);
}

bool AudioListener::pause() { return Engine::Exists() && AudioServer::Get().ListenerPaused(); }
void AudioListener::SetPause(bool paused) {
    if (Engine::Exists()) AudioServer::Get().SetListenerPaused(paused);
}
float AudioListener::volume() { return Engine::Exists() ? AudioServer::Get().ListenerVolume() : 1.f; }
void AudioListener::SetVolume(float value) {
    if (Engine::Exists()) AudioServer::Get().SetListenerVolume(value);
}

} // namespace engine
