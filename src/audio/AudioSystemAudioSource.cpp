#include "audio/AudioSystemAudioSource.h"

#include <cmath>

#include "core/math/collections/ListUtills.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void AudioSystemAudioSource::Awake() {
    Source();
}

void AudioSystemAudioSource::OnDisable() {
    // Deactivation ends the fade routine; finish the stop so the source can be used again.
    if (!_isStopping) return;
    _routine.Stop();
    FinishStop(_stopStartVolume);
}

engine::AudioSource* AudioSystemAudioSource::Source() {
    if (!_audioSource) {
        engine::AudioSource* source = gameObject()->GetComponent<engine::AudioSource>();
        if (!source) {
            source = gameObject()->AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
        }
        _audioSource = source;
    }
    return _audioSource.Get();
}

bool AudioSystemAudioSource::IsPlaying() const {
    const engine::AudioSource* source = _audioSource.Get();
    return source && source->isPlaying();
}

void AudioSystemAudioSource::Play(const std::shared_ptr<AudioSystemUnit>& unit) {
    engine::AudioSource* source = Source();
    if (!unit || unit->Clips.empty() || !source) return;
    _currentUnit = unit;
    ++_playId;
    float pitch = 1;
    if (unit->HasPitch) {
        unit->SetPitchValue(unit->PitchValue() + unit->PitchIncreaseValue);
        pitch = unit->PitchValue();
    }
    source->pitch = pitch;
    // An empty slot in the list is never the clip chosen: the play would be silent.
    source->clip = unit->Clips.size() < 2
                       ? unit->Clips.front()
                       : ListUtills::GetRandomElement(unit->Clips, std::shared_ptr<engine::AudioClip>());
    source->volume = unit->Volume;
    source->loop = unit->IsLoop;
    source->Play();
}

void AudioSystemAudioSource::Stop() {
    if (_isStopping || !_currentUnit) return;
    engine::AudioSource* source = Source();
    const float startVolume = source ? source->volume : 0.f;
    const bool wasPaused = _isPaused;
    _isPaused = false;
    _isStopping = true;
    _stopStartVolume = startVolume;
    const float factor = _currentUnit->StopFactor;
    // A factor of zero or less (or not a number) would fade forever and the source would never
    // be free again: such a stop cuts. So does a stop of a source that has nothing to fade.
    const bool fades = _currentUnit->IsSaveStop && startVolume > 0 && std::isfinite(factor) && factor > 0 &&
                       (IsPlaying() || wasPaused);
    if (!fades) {
        FinishStop(startVolume);
        return;
    }
    _routine = StartRoutine(FadeOut(startVolume, factor));
}

engine::Routine AudioSystemAudioSource::FadeOut(float startVolume, float stopFactor) {
    for (;;) {
        co_yield nullptr;
        if (_isPaused) continue;
        engine::AudioSource* source = Source();
        if (!source) break;
        source->volume -= startVolume * stopFactor;
        if (source->volume <= SilentVolume) break;
    }
    FinishStop(startVolume);
}

void AudioSystemAudioSource::FinishStop(float startVolume) {
    if (engine::AudioSource* source = Source()) {
        source->Stop();
        source->volume = startVolume;
    }
    auto callback = std::move(_onStopped);
    _onStopped = nullptr;
    _currentUnit.reset();
    _isStopping = false;
    _routine = engine::RoutineHandle();
    if (callback) callback();
}

void AudioSystemAudioSource::Pause() {
    if (IsFree() || _isPaused) return;
    _isPaused = true;
    if (engine::AudioSource* source = Source()) source->Pause();
}

void AudioSystemAudioSource::Resume() {
    if (!_isPaused) return;
    _isPaused = false;
    if (engine::AudioSource* source = Source()) source->UnPause();
}

const engine::TypeRegistration AudioSystemAudioSource::reflection =
    engine::TypeBuilder<AudioSystemAudioSource, engine::Behaviour>().Field(
        "_audioSource", &AudioSystemAudioSource::_audioSource);

} // namespace qv
