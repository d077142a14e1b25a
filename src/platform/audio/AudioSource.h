#pragma once
// A scene component that plays clips: one main clip (Play, Pause, Stop, time) and any
// number of one-shots layered over it. Volume, pitch, mute and 3D distance attenuation
// are applied by the audio server; output goes through a mixer group when one is set.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDriver.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/objects/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1;       // [0, 1]
    float pitch = 1;        // playback speed, [0, 3]; 0 holds the position
    float panStereo = 0;    // -1 left .. 1 right, for the 2D part
    float spatialBlend = 0; // 0 = 2D, 1 = fully 3D
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool ignoreListenerPause = false;

    ~AudioSource() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts `clip` from the beginning (or from a time set while stopped).
    void Play();
    // Plays `oneShot` once over whatever plays, scaled by volumeScale; Stop ends it too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
    void Pause();
    void UnPause();
    void Stop();
    // True while the main clip or a one-shot plays and is not paused.
    bool isPlaying() const;
    bool isPaused() const { return _paused; }

    // Position of the main clip in seconds (0 when stopped).
    float time() const;
    void SetTime(float seconds);

    // Factor from distance alone for this source's rolloff (1 inside minDistance).
    float DistanceAttenuation(float distance) const;
    // What the server applies to this source's main clip now: volume, mute, 3D position
    // relative to the listener, pan, mixer groups and the listener volume.
    StereoGain ComputeGain() const;

private:
    friend class AudioServer;
    int _mainVoice = 0;
    float _startTime = 0;
    bool _paused = false;
    bool _pausedByGroup = false;
};

} // namespace engine
