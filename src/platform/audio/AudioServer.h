#pragma once
// The audio server: the voices that play (one per started clip), the registered sources
// and listeners, and the driver the mix goes to. Once a frame it copies what the sources
// ask for (gain, pitch, pause) into the voices; the driver's thread mixes the voices under
// the server's lock, or, headless, the driver mixes a frame's worth on the main thread.
// The driver is chosen when the server is built (see AudioDrivers).

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDriver.h"
#include "platform/engine/runtime/DriverRegistry.h"
#include "platform/engine/runtime/Engine.h"

namespace engine {

class AudioSource;
class AudioListener;
class AudioMixerGroup;

class AudioServer;
using AudioDrivers = DriverRegistry<AudioDriver, AudioServer>;

class AudioServer : public EngineServer {
public:
    // Only the headless driver; the application adds the device drivers it was built with.
    static AudioDrivers HeadlessOnly();

    AudioServer(const AudioDrivers& drivers, const std::string& requested);
    ~AudioServer() override;
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // The running engine's server. An engine whose servers were never built gets a headless
    // one here, with one error, so a sound played anyway is a neutral no-op, not a crash.
    static AudioServer& Get();

    // Switches the output to the requested driver of the list (falling back down it with
    // one warning); true when the requested one runs.
    bool UseDriver(const AudioDrivers& drivers, const std::string& requested);
    const char* DriverName() const;
    AudioDriver& Driver() const { return *_driver; }

    // Pauses every playing source routed into `group` or a group under it (every source
    // for null); ResumeAll resumes exactly the sources that PauseAll paused.
    void PauseAll(const AudioMixerGroup* group);
    void ResumeAll(const AudioMixerGroup* group);

    bool ListenerPaused() const;
    void SetListenerPaused(bool paused);
    float ListenerVolume() const;
    void SetListenerVolume(float value);
    // The listener sources are heard from, or nullptr.
    AudioListener* ActiveListener() const;

    // Adds the playing voices into `out` (interleaved, `frames` × `channels`, overwritten)
    // at `frequency`, advancing them. Called on the driver's thread; tests call it too.
    void Mix(float* out, int frames, int channels, int frequency);
    // Advances playback by `seconds` without output.
    void Advance(double seconds);
    // Copies the sources' settings into their voices and drops the voices that ended.
    void Sync();

    int PlayingVoiceCount() const;
    // Told (on the main thread) the clip of every voice that starts; tests and tools listen.
    std::function<void(const AudioClip& clip)> onVoiceStarted;

    // Used by the components.
    void RegisterSource(AudioSource* source);
    void UnregisterSource(AudioSource* source);
    void RegisterListener(AudioListener* listener);
    void UnregisterListener(AudioListener* listener);
    int StartVoice(const AudioSource& owner, const std::shared_ptr<AudioClip>& clip, bool oneShot, float volumeScale,
                   float startSeconds);
    // Ends every voice of the owner (or only its main voice).
    void StopVoices(const AudioSource& owner, bool mainOnly);
    void SetVoicesPaused(const AudioSource& owner, bool paused);
    bool IsOwnerPlaying(const AudioSource& owner) const;
    // Seconds into the voice, or -1 when it no longer plays.
    float VoiceTime(int voice) const;
    void SetVoiceTime(int voice, float seconds);

private:
    struct Voice {
        int id = 0;
        int owner = 0; // instance id of the source
        bool oneShot = false;
        AudioClip::SampleBuffer samples;
        int channels = 1;
        int frequency = 44100;
        int frames = 0;
        double cursor = 0; // in frames of the clip
        float volumeScale = 1;
        float pitch = 1;
        StereoGain gain;
        StereoGain heard; // gain at the end of the last mix: changes ramp over a buffer, not click
        bool loop = false;
        bool paused = false;
        bool ignoreListenerPause = false;
        bool finished = false;
    };
    // Moves a voice forward; returns false when a non-looping voice ran off its end.
    static bool Step(Voice& v, double frames);
    bool Audible(const Voice& v) const;
    void ApplySource(const AudioSource& source);
    Voice* FindVoice(int id);
    const Voice* FindVoice(int id) const;

    mutable std::mutex _mutex; // guards the voices and the listener pause, shared with the driver's thread
    std::vector<Voice> _voices;
    int _nextVoice = 1;
    bool _listenerPaused = false;
    float _listenerVolume = 1;

    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    std::unique_ptr<AudioDriver> _driver;
    std::vector<Engine::SystemId> _systems;
};

} // namespace engine
