#pragma once
// One pooled voice of an audio system: an engine audio source that plays a unit and stops it
// by the unit's rule (a fade over a few frames, or a cut). A source is free, playing, paused
// or stopping; the pool hands out free ones.

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/AudioSystemUnit.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/Component.h"
#include "platform/tasks/Routine.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AudioSystemAudioSource : public engine::Behaviour {
public:
    // Below this a fading volume counts as silent (the mixer's -80 dB floor), so float
    // rounding never adds a frame to a fade.
    static constexpr float SilentVolume = 0.0001f;

    void Awake() override;
    void OnDisable() override;

    void Play(const std::shared_ptr<AudioSystemUnit>& unit);
    void Stop();
    void Pause();
    void Resume();
    // Runs once when the current stop finishes.
    void SetOnStopped(std::function<void()> callback) { _onStopped = std::move(callback); }

    bool IsPlaying() const;
    bool IsFree() const { return !IsPlaying() && !_isStopping && !_isPaused; }
    bool IsStopping() const { return _isStopping; }
    bool IsPaused() const { return _isPaused; }
    // The unit playing or last played; empty after a stop.
    const std::shared_ptr<AudioSystemUnit>& CurrentUnit() const { return _currentUnit; }
    engine::AudioSource* Source();
    // Counts the plays of this source, so a holder can tell that the pool has since handed it
    // to another sound.
    std::uint64_t PlayId() const { return _playId; }

private:
    static const engine::TypeRegistration reflection;
    engine::Routine FadeOut(float startVolume, float stopFactor);
    void FinishStop(float startVolume);

    engine::Ref<engine::AudioSource> _audioSource;
    engine::RoutineHandle _routine;
    std::function<void()> _onStopped;
    std::shared_ptr<AudioSystemUnit> _currentUnit;
    std::uint64_t _playId = 0;
    bool _isPaused = false;
    bool _isStopping = false;
    float _stopStartVolume = 0;
};

} // namespace qv
