/*
 * Turns the component's calls into voices on the audio server and works out how loud each ear
 * hears the source. Play holds the id of one main voice, which time and SetTime use; one-shots
 * keep no id here and are reached only through their owner. Calls that start sound use
 * AudioServer::Get, while queries and teardown go through Existing and accept that there is no
 * server. The pause flags and the pending start time live here, and playback position lives in the
 * voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioServer.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

namespace {
// Never builds a server, so destroying or querying a source after the engine is gone stays
// harmless.
AudioServer* Existing() { return Engine::Exists() ? Engine::Get().FindServer<AudioServer>() : nullptr; }
// NaN and both infinities become 0, since std::clamp would let NaN through into the gain.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
} // namespace

// The server lists sources by raw pointer, so the entry must go before the memory does, even if
// OnDestroy never ran.
AudioSource::~AudioSource() {
    if (auto* s = Existing()) s->UnregisterSource(this);
}

void AudioSource::Awake() { AudioServer::Get().RegisterSource(this); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (Existing()) Stop();
}

void AudioSource::OnDestroy() {
    if (auto* s = Existing()) s->UnregisterSource(this);
}

// Restarts the main clip only: one-shots already layered on this source carry on, and any that
// were paused resume along with the cleared flags.
void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + GetName() + "': cannot play while disabled or inactive");
        return;
    }
    auto& server = AudioServer::Get();
    server.RegisterSource(this);
    server.StopVoices(*this, true);
    _paused = false;
    _pausedByGroup = false;
    server.SetVoicesPaused(*this, false);
    _mainVoice = server.StartVoice(*this, clip, false, 1.f, _startTime);
    // The start time serves one Play: after SetTime(2) on a stopped source, the first Play begins
    // at 2 s and the next at 0.
    _startTime = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on '" + GetName() + "': PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + GetName() + "': cannot play while disabled or inactive");
        return;
    }
    auto& server = AudioServer::Get();
    server.RegisterSource(this);
    server.StartVoice(*this, oneShot, true, volumeScale, 0.f);
}

void AudioSource::Pause() {
    _paused = true;
    // Clearing the group mark makes this pause the source's own, so that ResumeAll does not undo
    // it.
    _pausedByGroup = false;
    if (auto* s = Existing()) s->SetVoicesPaused(*this, true);
}

void AudioSource::UnPause() {
    _paused = false;
    _pausedByGroup = false;
    if (auto* s = Existing()) s->SetVoicesPaused(*this, false);
}

void AudioSource::Stop() {
    _paused = false;
    _pausedByGroup = false;
    _mainVoice = 0;
    _startTime = 0;
    if (auto* s = Existing()) s->StopVoices(*this, false);
}

bool AudioSource::isPlaying() const {
    auto* s = Existing();
    return s && s->IsOwnerPlaying(*this);
}

// A voice that ended reports -1, so the result falls back to the pending start time, which is 0
// after Play.
float AudioSource::time() const {
    auto* s = Existing();
    const float t = (s && _mainVoice) ? s->VoiceTime(_mainVoice) : -1.f;
    return t >= 0 ? t : _startTime;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    auto* s = Existing();
    if (s && _mainVoice && s->VoiceTime(_mainVoice) >= 0)
        s->SetVoiceTime(_mainVoice, seconds);
    else
        _startTime = seconds;
}

// With distances 1 and 500, linear gives 1 - 249.5/499 = 0.5 at 250.5, and logarithmic gives 1/4 =
// 0.25 at 4 and stays at 0.002 past 500. The floor on lo keeps the division from hitting zero.
float AudioSource::DistanceAttenuation(float distance) const {
    const float lo = std::max(0.0001f, std::isfinite(minDistance) ? minDistance : 1.f);
    const float hi = std::max(lo, std::isfinite(maxDistance) ? maxDistance : lo);
    if (!std::isfinite(distance) || distance <= lo) return 1.f;
    if (rolloffMode == AudioRolloffMode::Linear) {
        if (hi <= lo) return 0.f;
        return Clamp01(1.f - (distance - lo) / (hi - lo));
    }
    // Inverse distance, held at its value at maxDistance beyond it.
    return lo / std::min(distance, hi);
}

StereoGain AudioSource::ComputeGain() const {
    auto* server = Existing();
    if (mute || !server) return {};
    const AudioListener* listener = server->ActiveListener();
    if (!listener) return {}; // nobody hears anything; playback still advances
    float gain = Clamp01(volume) * server->ListenerVolume();
    if (const AudioMixerGroup* group = outputAudioMixerGroup.Get()) gain *= group->EffectiveGain();

    const float blend = Clamp01(spatialBlend);
    float pan = std::isfinite(panStereo) ? std::clamp(panStereo, -1.f, 1.f) : 0.f;
    if (blend > 0 && transform() && listener->transform()) {
        const Vector3 offset = transform()->position() - listener->transform()->position();
        const float distance = glm::length(offset);
        // Blend moves the factor from 1 towards the full attenuation: 0.25 at blend 0.5 gives 1 -
        // 0.75 * 0.5 = 0.625.
        gain *= 1.f + (DistanceAttenuation(distance) - 1.f) * blend;
        const float side = distance > 1e-5f ? glm::dot(offset / distance, listener->transform()->right()) : 0.f;
        pan = pan * (1.f - blend) + side * blend;
    }
    // Pan only lowers the far side: 0.5 gives left 0.5 and right 1, and centre leaves both at full
    // gain.
    return {gain * std::min(1.f, 1.f - pan), gain * std::min(1.f, 1.f + pan)};
}

} // namespace engine
