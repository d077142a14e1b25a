/*
 * Plays clips as voices, which hold their own copies of the settings they need, so mixing never
 * reads an AudioSource. StartVoice adds a voice, Sync copies each live source's gain, pitch and
 * flags into its voices once a frame, and Mix turns the voices into output for the driver. Mix may
 * run on a device thread, so _mutex guards the voices and the listener pause; the source and
 * listener lists are used without it and belong to the main thread.
 */
#include "platform/audio/AudioServer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDriverHeadless.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"

namespace engine {

namespace {
constexpr float kMaxPitch = 3.f;
// Pitch 0 is allowed and holds a voice in place; negatives also become 0, 5 becomes 3, and NaN or
// infinity plays at normal speed.
float SafePitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.f, kMaxPitch) : 1.f; }
} // namespace

AudioDrivers AudioServer::HeadlessOnly() {
    return AudioDrivers({"Headless", [] { return std::make_unique<AudioDriverHeadless>(); }});
}

AudioServer::AudioServer(const AudioDrivers& drivers, const std::string& requested) {
    _driver = drivers.Start(*this, requested, "Audio");
    // Falling back to headless keeps _driver non-null, which DriverName and the pump rely on.
    if (!_driver) _driver = std::make_unique<AudioDriverHeadless>();
    Engine& engine = Engine::Get();
    // A driver without a device mixes at the start of a frame, so a clip started during a
    // frame is not charged for the part of the frame before it started.
    _systems.push_back(engine.AddSystem(LoopPhase::Input, "AudioPump", [this] { _driver->Pump(*this, Time::unscaledDeltaTime()); }));
    _systems.push_back(engine.AddSystem(LoopPhase::PostLate, "AudioSync", [this] { Sync(); }));
}

AudioServer& AudioServer::Get() {
    Engine& engine = Engine::Get();
    if (AudioServer* server = engine.FindServer<AudioServer>()) return *server;
    Log::Error("AudioServer: the engine runs without an audio server (the servers were not built); a headless one stands in");
    return engine.Install(std::make_unique<AudioServer>(HeadlessOnly(), std::string()));
}

AudioServer::~AudioServer() {
    // Output stops first, so no mix can run while the voices are being torn down.
    if (_driver) _driver->Finish();
    if (Engine::Exists())
        for (auto id : _systems) Engine::Get().RemoveSystem(id);
}

bool AudioServer::UseDriver(const AudioDrivers& drivers, const std::string& requested) {
    // The old driver is stopped before the new one starts. Voices stay in the list and their
    // cursors count clip frames, so they carry on from the same place even if the output rate
    // changes.
    if (_driver) _driver->Finish();
    _driver.reset();
    _driver = drivers.Start(*this, requested, "Audio");
    if (!_driver) _driver = std::make_unique<AudioDriverHeadless>();
    return requested.empty() || requested == _driver->Name();
}

const char* AudioServer::DriverName() const { return _driver->Name(); }

void AudioServer::RegisterSource(AudioSource* source) {
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void AudioServer::UnregisterSource(AudioSource* source) {
    std::erase(_sources, source);
    std::lock_guard lock(_mutex);
    // Voices know their owner by instance ID, not by pointer, so the mix has no pointer to a
    // source that could dangle.
    const int owner = source->GetInstanceID();
    std::erase_if(_voices, [owner](const Voice& v) { return v.owner == owner; });
}

void AudioServer::RegisterListener(AudioListener* listener) {
    // Registering again moves the listener to the back, the end from which ActiveListener
    // searches.
    std::erase(_listeners, listener);
    _listeners.push_back(listener);
}

void AudioServer::UnregisterListener(AudioListener* listener) { std::erase(_listeners, listener); }

AudioListener* AudioServer::ActiveListener() const {
    for (auto it = _listeners.rbegin(); it != _listeners.rend(); ++it)
        if ((*it)->IsAlive() && (*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

bool AudioServer::ListenerPaused() const {
    std::lock_guard lock(_mutex);
    return _listenerPaused;
}

void AudioServer::SetListenerPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _listenerPaused = paused;
}

float AudioServer::ListenerVolume() const { return _listenerVolume; }
void AudioServer::SetListenerVolume(float value) { _listenerVolume = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 1.f; }

AudioServer::Voice* AudioServer::FindVoice(int id) {
    for (auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioServer::Voice* AudioServer::FindVoice(int id) const {
    for (auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

int AudioServer::StartVoice(const AudioSource& owner, const std::shared_ptr<AudioClip>& clip, bool oneShot,
                            float volumeScale, float startSeconds) {
    if (!clip) return 0;
    Voice v;
    v.owner = owner.GetInstanceID();
    v.oneShot = oneShot;
    // Shares ownership of the sample buffer, so the voice keeps playing the old data if the clip
    // gets a new buffer.
    v.samples = clip->Buffer();
    v.channels = clip->channels();
    v.frequency = clip->frequency();
    v.frames = clip->samples();
    v.volumeScale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 1.f;
    const double start = std::isfinite(startSeconds) ? double(std::max(0.f, startSeconds)) * v.frequency : 0.0;
    v.cursor = std::min(start, double(v.frames));
    // Settings are copied now as well as every frame, so a clip started late in a frame is
    // heard at the right level and speed straight away.
    v.pitch = SafePitch(owner.pitch);
    v.loop = !oneShot && owner.loop;
    v.ignoreListenerPause = owner.ignoreListenerPause;
    StereoGain gain = owner.ComputeGain();
    v.gain = {gain.left * v.volumeScale, gain.right * v.volumeScale};
    // Starting with both gains equal makes the first buffer play at full level instead of fading
    // in from zero.
    v.heard = v.gain;
    // A voice for an empty clip still gets an id, but it never counts as playing and the next Sync
    // removes it.
    v.finished = v.frames == 0;
    int id = 0;
    {
        std::lock_guard lock(_mutex);
        id = v.id = _nextVoice++;
        _voices.push_back(std::move(v));
    }
    // Outside the lock: a listener may ask the server about its voices.
    if (onVoiceStarted) onVoiceStarted(*clip);
    return id;
}

void AudioServer::StopVoices(const AudioSource& owner, bool mainOnly) {
    std::lock_guard lock(_mutex);
    const int id = owner.GetInstanceID();
    // With mainOnly set, one-shots play on and only the source's main voice is removed.
    std::erase_if(_voices, [&](const Voice& v) { return v.owner == id && (!mainOnly || !v.oneShot); });
}

void AudioServer::SetVoicesPaused(const AudioSource& owner, bool paused) {
    std::lock_guard lock(_mutex);
    for (auto& v : _voices)
        if (v.owner == owner.GetInstanceID()) v.paused = paused;
}

bool AudioServer::IsOwnerPlaying(const AudioSource& owner) const {
    std::lock_guard lock(_mutex);
    for (auto& v : _voices)
        if (v.owner == owner.GetInstanceID() && !v.finished && !v.paused) return true;
    return false;
}

// Gives -1 for a finished or unknown voice. A cursor of 66150 at 44100 Hz reads as 1.5 seconds.
float AudioServer::VoiceTime(int voice) const {
    std::lock_guard lock(_mutex);
    const Voice* v = FindVoice(voice);
    if (!v || v->finished || v->frequency <= 0) return -1;
    return float(v->cursor / v->frequency);
}

void AudioServer::SetVoiceTime(int voice, float seconds) {
    std::lock_guard lock(_mutex);
    // The cursor stops at the last frame, so seeking to 5 seconds in a one-second 44100 Hz clip
    // lands on 44099. A finished voice is not revived by seeking.
    if (Voice* v = FindVoice(voice); v && std::isfinite(seconds))
        v->cursor = std::clamp(double(seconds) * v->frequency, 0.0, double(std::max(0, v->frames - 1)));
}

int AudioServer::PlayingVoiceCount() const {
    std::lock_guard lock(_mutex);
    return int(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.finished && !v.paused; }));
}

void AudioServer::PauseAll(const AudioMixerGroup* group) {
    for (AudioSource* s : _sources) {
        const AudioMixerGroup* out = s->outputAudioMixerGroup.Get();
        // A source without a group matches only when no group is given.
        if (group && !(out && out->IsWithin(group))) continue;
        // Sources already paused or silent are left unmarked, so ResumeAll will not wake something
        // this call did not pause. IsOwnerPlaying takes the lock itself, so the loop must not hold
        // it.
        if (s->_paused || !IsOwnerPlaying(*s)) continue;
        s->Pause();
        s->_pausedByGroup = true;
    }
}

void AudioServer::ResumeAll(const AudioMixerGroup* group) {
    for (AudioSource* s : _sources) {
        const AudioMixerGroup* out = s->outputAudioMixerGroup.Get();
        if (group && !(out && out->IsWithin(group))) continue;
        if (s->_pausedByGroup) s->UnPause();
    }
}

// Moves the cursor by clip frames, not output frames, and returns false once a voice that does not
// loop reaches its end.
bool AudioServer::Step(Voice& v, double frames) {
    if (v.frames <= 0) return false;
    v.cursor += frames;
    if (v.cursor < double(v.frames)) return true;
    if (!v.loop) {
        v.cursor = double(v.frames);
        return false;
    }
    // The remainder keeps loops in time even when a step exceeds the clip: in a 1000-frame loop,
    // 998 plus 5 gives 3.
    v.cursor = std::fmod(v.cursor, double(v.frames));
    return true;
}

// Call with _mutex held, since it reads the listener pause as well as the voice.
bool AudioServer::Audible(const Voice& v) const {
    return !v.finished && !v.paused && (!_listenerPaused || v.ignoreListenerPause);
}

// Moves playback on without making sound, under the same pause rules as Mix. Half a second at
// 44100 Hz and pitch 2 moves 44100 frames.
void AudioServer::Advance(double seconds) {
    if (!(seconds > 0)) return;
    std::lock_guard lock(_mutex);
    for (auto& v : _voices)
        if (Audible(v) && !Step(v, seconds * v.frequency * v.pitch)) v.finished = true;
}

void AudioServer::Mix(float* out, int frames, int channels, int frequency) {
    if (!out || frames <= 0 || channels <= 0) return;
    std::fill(out, out + std::size_t(frames) * std::size_t(channels), 0.f);
    if (frequency <= 0) return;
    std::lock_guard lock(_mutex);
    for (auto& v : _voices) {
        // Skipped voices keep their cursor, so a paused one resumes where it stopped. The size
        // check keeps the reads below inside the buffer.
        if (!Audible(v) || !v.samples || v.samples->size() < std::size_t(v.frames) * std::size_t(v.channels)) continue;
        const float* data = v.samples->data();
        // Clip frames per output frame: a 44100 Hz clip on a 48000 Hz output steps 0.91875 at
        // pitch 1.
        const double step = double(v.pitch) * v.frequency / frequency;
        // Mono clips feed the same sample to both sides; clips with more than two channels use
        // their first two.
        const int right = v.channels > 1 ? 1 : 0;
        // Gain slides from the last buffer's level to the new one, because a sudden jump would
        // click. Over 1024 frames, 0 to 1 starts at 1/1024 and ends at exactly 1.
        const StereoGain from = v.heard, to = v.gain;
        v.heard = to;
        for (int i = 0; i < frames; ++i) {
            const float t = float(i + 1) / float(frames);
            const float gl = from.left + (to.left - from.left) * t;
            const float gr = from.right + (to.right - from.right) * t;
            // Linear interpolation between neighbouring frames resamples for pitch and rate.
            const int index = int(v.cursor);
            const float frac = float(v.cursor - index);
            int next = index + 1;
            // The last frame blends into the first when looping, and into itself otherwise.
            if (next >= v.frames) next = v.loop ? 0 : index;
            const float* a = data + std::size_t(index) * v.channels;
            const float* b = data + std::size_t(next) * v.channels;
            const float l = a[0] + (b[0] - a[0]) * frac;
            const float r = a[right] + (b[right] - a[right]) * frac;
            float* frame = out + std::size_t(i) * channels;
            if (channels == 1) {
                // Averaging both sides keeps a centred sound at its level on a mono output. With
                // more than two outputs, the extra channels stay silent.
                frame[0] += 0.5f * (l * gl + r * gr);
            } else {
                frame[0] += l * gl;
                frame[1] += r * gr;
            }
            if (!Step(v, step)) {
                v.finished = true;
                break;
            }
        }
    }
    // Clamping waits until all voices are summed, so two at 0.7 give 1.0 rather than 1.4.
    for (std::size_t i = 0, n = std::size_t(frames) * std::size_t(channels); i < n; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void AudioServer::ApplySource(const AudioSource& source) {
    // Worked out before locking, so a device thread waits only for the copying.
    const StereoGain gain = source.ComputeGain();
    const float pitch = SafePitch(source.pitch);
    const int owner = source.GetInstanceID();
    std::lock_guard lock(_mutex);
    for (auto& v : _voices) {
        if (v.owner != owner) continue;
        v.gain = {gain.left * v.volumeScale, gain.right * v.volumeScale};
        v.pitch = pitch;
        v.ignoreListenerPause = source.ignoreListenerPause;
        // One-shots keep the loop flag off, as StartVoice set it, even if their source loops.
        if (!v.oneShot) v.loop = source.loop;
    }
}

void AudioServer::Sync() {
    for (AudioSource* s : _sources)
        if (s->IsAlive()) ApplySource(*s);
    std::lock_guard lock(_mutex);
    // Mix only marks voices as finished; erasing them here keeps list changes and the release of
    // sample buffers out of the mix.
    std::erase_if(_voices, [](const Voice& v) { return v.finished; });
}

} // namespace engine
