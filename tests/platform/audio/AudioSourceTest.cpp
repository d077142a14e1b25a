/*
 * Steps the engine frame by frame and checks what sources, mixer groups and listeners do to play
 * state, clip time and mixed samples. The fixture puts one listener in the scene before each test,
 * and the helpers make sources with constant clips, so a sample read from the mix is the clip
 * value times the gain. Tests about time count frames at 60 a second, while tests about level call
 * Mix directly on their own buffer. The driver tests swap the server's output and end on the
 * headless driver, where playback advances with the stepped frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/basics/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A clip of constant samples, so a mix's level shows the gain directly.
std::shared_ptr<AudioClip> Constant(float seconds, float value = 0.5f, int frequency = 44100) {
    // The length is cut to whole samples: 0.25 s at 44100 gives 11025. The clip is mono, so the
    // sample count is also the number of floats to fill.
    auto clip = AudioClip::Create("tone", int(seconds * frequency), 1, frequency);
    std::vector<float> data(std::size_t(clip->samples()), value);
    clip->SetData(data, 0);
    return clip;
}

class AudioTest : public qvtest::EngineFixture {
protected:
    // The base fixture comes up first, because creating objects needs the engine. This listener is
    // enabled before any a test adds, which the listener hand-over test builds on.
    void SetUp() override {
        EngineFixture::SetUp();
        auto* ears = GameObject::Create("Ears");
        listener = ears->AddComponent<AudioListener>();
    }
    // The source comes back without a clip and not playing, so each test sets its fields before it
    // starts playback.
    AudioSource* MakeSource(const std::string& name, Vector3 position = Vector3(0)) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* source = go->AddComponent<AudioSource>();
        return source;
    }
    // A long clip playing on a source routed to `group`.
    AudioSource* Playing(const std::string& name, AudioMixerGroup* group = nullptr) {
        auto* source = MakeSource(name);
        source->outputAudioMixerGroup = group;
        // Five seconds are 300 frames, more than any caller steps. If such a source is not
        // playing, a call stopped it and not the clip's end.
        source->clip = Constant(5.f);
        source->Play();
        return source;
    }
    AudioServer& Server() { return AudioServer::Get(); }
    static AudioDrivers Drivers() { return qv::AudioDriverList(); }

    // Belongs to the Ears object. Tests disable it to take the hearing away.
    AudioListener* listener = nullptr;
};

TEST_F(AudioTest, OneShotPlaysForItsLengthThenStops) {
    // 60 frames a second: a 0.25 s clip ends in the 15th frame after it started (later at half pitch).
    struct Case {
        float pitch;
        int stillPlayingAfter;
        int stoppedAfter;
    };
    // A clip lasts 0.25 / pitch seconds: 15 frames at pitch 1, 7.5 at 2 and 30 at 0.5. The checks
    // sit on either side of that end and leave out frames 15 and 30 themselves, where rounding
    // would decide the result.
    for (const Case c : {Case{1.f, 14, 16}, Case{2.f, 7, 8}, Case{0.5f, 29, 31}}) {
        auto* source = MakeSource("Sfx");
        source->pitch = c.pitch;
        source->PlayOneShot(Constant(0.25f));
        EXPECT_TRUE(source->isPlaying());
        Frames(c.stillPlayingAfter);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
        // Frames counts on from the current point, so only the difference is stepped: 2 more
        // frames at pitch 1, 1 at pitch 2.
        Frames(c.stoppedAfter - c.stillPlayingAfter);
        EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch;
        // Sources from earlier passes are still in the scene, so zero also says that none of them
        // kept a voice.
        EXPECT_EQ(Server().PlayingVoiceCount(), 0);
    }
}

TEST_F(AudioTest, MainClipTimeAdvancesLoopsAndStops) {
    auto* source = MakeSource("Music");
    source->clip = Constant(0.5f);
    source->loop = true;
    source->Play();
    // 15 frames are 0.25 s, the middle of the clip. The next 30 are exactly one clip length, so a
    // correct wrap lands on 0.25 again instead of 0.75.
    Frames(15);
    EXPECT_NEAR(source->time(), 0.25f, 0.002f);
    Frames(30); // past the end: a loop wraps
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 0.002f);
    // Clearing the flag during playback takes effect at the next end. From 0.25 that is 15 frames
    // away, so 20 pass it, and the time goes back to 0 instead of resting at the clip's end.
    source->loop = false;
    Frames(20);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);

    source->SetTime(0.4f); // set while stopped: the next play starts there
    source->Play();
    // Three frames add 0.05 s to the 0.4 set above.
    Frames(3);
    EXPECT_NEAR(source->time(), 0.45f, 0.002f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEnableAndDisableStops) {
    auto* go = GameObject::Create("Ambience");
    // Inactive before the component is added, so the clip and loop flag are in place when the
    // source is first enabled. There is no Play call and playOnAwake is not set here, so the start
    // rests on that field's default.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = Constant(1.f);
    source->loop = true;
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    // Capturing begins after the activation steps, so the one warning counted comes from the
    // refused Play.
    LogCapture log;
    source->Play(); // inactive: refused
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "disabled"), 1);
}

TEST_F(AudioTest, DestroyedSourceEndsItsVoices) {
    auto* source = MakeSource("Doomed");
    source->PlayOneShot(Constant(2.f));
    source->clip = Constant(2.f);
    // The one-shot and the main clip are separate voices: starting the clip neither replaces nor
    // stops the one-shot, which makes the count 2.
    source->Play();
    EXPECT_EQ(Server().PlayingVoiceCount(), 2);
    Destroy(source->gameObject());
    // The voices have to be gone one frame after Destroy, not at once.
    Frames(1);
    EXPECT_EQ(Server().PlayingVoiceCount(), 0);
}

TEST_F(AudioTest, PauseAndResumePerGroup) {
    AudioMixer mixer("Main");
    auto* music = mixer.AddGroup("Music");
    auto* sfx = mixer.AddGroup("Sfx");
    auto* additional = mixer.AddGroup("Additional", music);

    auto* song = Playing("Song", additional); // a group under Music
    auto* hit = Playing("Hit", sfx);
    auto* held = Playing("Held", music); // paused by the game before the group pause
    held->Pause();

    Frames(6);
    // The pause has to reach groups below the one named: the song is routed to Additional, a child
    // of Music. The other branch, Sfx, plays on.
    Server().PauseAll(music);
    EXPECT_FALSE(song->isPlaying());
    EXPECT_TRUE(hit->isPlaying());
    const float pausedAt = song->time();
    Frames(30);
    EXPECT_FLOAT_EQ(song->time(), pausedAt);
    // The hit was never paused, so its time covers both steps: 6 + 30 frames, or 0.6 s.
    EXPECT_NEAR(hit->time(), 0.6f, 0.002f);

    Server().ResumeAll(music);
    EXPECT_TRUE(song->isPlaying());
    EXPECT_FALSE(held->isPlaying()) << "only what the group pause paused resumes";
    Frames(6);
    EXPECT_NEAR(song->time(), pausedAt + 0.1f, 0.002f);

    // The song and the hit sit in separate branches of the mixer, so a null group has to cover
    // both to stop them.
    Server().PauseAll(nullptr); // every source
    EXPECT_FALSE(song->isPlaying());
    EXPECT_FALSE(hit->isPlaying());
    Server().ResumeAll(nullptr);
    EXPECT_TRUE(song->isPlaying());
    EXPECT_TRUE(hit->isPlaying());
}

TEST_F(AudioTest, ListenerPauseHoldsPlaybackExceptIgnoringSources) {
    auto* song = Playing("Song");
    auto* menu = MakeSource("MenuClick");
    menu->ignoreListenerPause = true;
    menu->clip = Constant(5.f);
    menu->Play();
    // Unlike a source's own pause, this leaves isPlaying true and only holds the time still. Code
    // that waits for a source to finish therefore keeps waiting during a listener pause.
    AudioListener::SetPause(true);
    Frames(12);
    EXPECT_TRUE(song->isPlaying());
    EXPECT_FLOAT_EQ(song->time(), 0.f);
    EXPECT_NEAR(menu->time(), 0.2f, 0.002f);
    AudioListener::SetPause(false);
    Frames(12);
    // The song starts from 0 and not from the 0.2 s that passed during the pause, so 12 frames
    // bring it to 0.2.
    EXPECT_NEAR(song->time(), 0.2f, 0.002f);
}

TEST_F(AudioTest, MixerParametersInDecibels) {
    AudioMixer mixer("Sfx");
    auto* additional = mixer.AddGroup("Additional");
    // The first argument is the parameter's name and the second the group whose volume it drives.
    // The master group exists without being added. Exposing fails for a name already taken and for
    // a group the mixer lacks.
    ASSERT_TRUE(mixer.ExposeParameter("Master", "Master"));
    EXPECT_FALSE(mixer.ExposeParameter("Master", "Additional")) << "names are unique";
    EXPECT_FALSE(mixer.ExposeParameter("Other", "Nowhere"));

    // About -6.02 dB. Decibels turn into gain as 10^(dB / 20), which gives 0.5 again.
    const float half = 20.f * std::log10(0.5f);
    ASSERT_TRUE(mixer.SetFloat("Master", half));
    float value = 0;
    ASSERT_TRUE(mixer.GetFloat("Master", value));
    EXPECT_FLOAT_EQ(value, half);
    EXPECT_NEAR(additional->EffectiveGain(), 0.5f, 1e-5f) << "a parent's volume scales its groups";

    // -80 dB is the floor and counts as full silence. The plain formula would leave a gain of
    // 0.0001, so the check is for exact zero.
    mixer.SetFloat("Master", -80.f);
    EXPECT_EQ(additional->EffectiveGain(), 0.f);
    // Values above the range are held at 20 dB. NaN fails every comparison, so it needs its own
    // handling; it ends at the silent floor and not at a loud level.
    mixer.SetFloat("Master", 300.f);
    mixer.GetFloat("Master", value);
    EXPECT_EQ(value, 20.f);
    mixer.SetFloat("Master", std::nanf(""));
    mixer.GetFloat("Master", value);
    EXPECT_EQ(value, -80.f);

    // Clearing puts the parameter back at 0 dB, which is a gain of 1.
    ASSERT_TRUE(mixer.ClearFloat("Master"));
    mixer.GetFloat("Master", value);
    EXPECT_EQ(value, 0.f);

    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("Missing", 0));
    EXPECT_FALSE(mixer.GetFloat("Missing", value));
    EXPECT_FALSE(mixer.ClearFloat("Missing"));
    // Three refused calls with the same unknown name log one warning between them, so a wrong name
    // used each frame does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Missing"), 1);

    auto found = mixer.FindMatchingGroups("Additional");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], additional);
    EXPECT_EQ(found[0]->Path(), "Master/Additional");
    EXPECT_EQ(found[0]->audioMixer(), &mixer);
    EXPECT_EQ(mixer.FindMatchingGroups("").size(), 2u);
    EXPECT_TRUE(mixer.FindMatchingGroups("Nothing").empty());
}

TEST_F(AudioTest, MixerGroupVolumeReachesTheMix) {
    AudioMixer mixer("Sfx");
    auto* group = mixer.AddGroup("Additional");
    mixer.ExposeParameter("Master", "Master");
    auto* source = MakeSource("Beep");
    source->outputAudioMixerGroup = group;
    source->clip = Constant(1.f, 0.5f);
    source->Play();

    // 64 frames of two interleaved channels. Index 10 is the left sample of frame 5, and 63 * 2 is
    // the left sample of the last frame.
    std::vector<float> out(64 * 2);
    Server().Mix(out.data(), 64, 2, 44100);
    EXPECT_NEAR(out[10], 0.5f, 1e-4f);
    mixer.SetFloat("Master", 20.f * std::log10(0.5f));
    // A frame is stepped between the parameter change and the next mix, so the test does not ask
    // for the new level any sooner.
    Frames(1);
    Server().Mix(out.data(), 64, 2, 44100);
    // A change of level ramps over one buffer instead of jumping (no click).
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
    // Going from 0.5 to 0.25 over 64 frames moves the level by about 0.004 a frame. The first
    // sample is thus within 0.01 of the old level, and the last one has reached the new level.
    EXPECT_NEAR(out[63 * 2], 0.25f, 1e-4f);
    Server().Mix(out.data(), 64, 2, 44100);
    EXPECT_NEAR(out[10], 0.25f, 1e-4f);
    mixer.SetFloat("Master", -80.f);
    Frames(1);
    Server().Mix(out.data(), 64, 2, 44100);
    EXPECT_EQ(out[63 * 2], 0.f);
}

TEST_F(AudioTest, DistanceAttenuationByRolloff) {
    struct Case {
        AudioRolloffMode mode;
        float distance;
        float expected;
    };
    auto* source = MakeSource("Alarm");
    source->minDistance = 2;
    source->maxDistance = 10;
    // With a range of 2 to 10, logarithmic gain is 2 / distance: 0.5 at 4 and 0.25 at 8. It stops
    // falling at the maximum distance, so 40 gives 2 / 10 = 0.2 and never silence. Linear gain is
    // (10 - distance) / 8: 0.5 at 6, and 0 from 10 on. Inside the minimum distance both give 1.
    for (const Case c : {Case{AudioRolloffMode::Logarithmic, 1, 1}, Case{AudioRolloffMode::Logarithmic, 2, 1},
                         Case{AudioRolloffMode::Logarithmic, 4, 0.5f}, Case{AudioRolloffMode::Logarithmic, 8, 0.25f},
                         Case{AudioRolloffMode::Logarithmic, 40, 0.2f}, Case{AudioRolloffMode::Linear, 2, 1},
                         Case{AudioRolloffMode::Linear, 6, 0.5f}, Case{AudioRolloffMode::Linear, 10, 0},
                         Case{AudioRolloffMode::Linear, 50, 0}}) {
        source->rolloffMode = c.mode;
        EXPECT_NEAR(source->DistanceAttenuation(c.distance), c.expected, 1e-5f)
            << "mode " << int(c.mode) << " at " << c.distance;
    }
    // A zero minimum and a maximum below it would put zero or negative spans into the formulas.
    // Only a finite result is asked for; its value is left open.
    source->minDistance = 0; // degenerate settings stay finite
    source->maxDistance = -3;
    source->rolloffMode = AudioRolloffMode::Linear;
    EXPECT_TRUE(std::isfinite(source->DistanceAttenuation(5)));
    source->rolloffMode = AudioRolloffMode::Logarithmic;
    EXPECT_TRUE(std::isfinite(source->DistanceAttenuation(5)));
}

TEST_F(AudioTest, ThreeDSourcesFadeWithDistanceInTheMix) {
    auto level = [&](Vector3 position, float blend) {
        auto* source = MakeSource("Turret", position);
        source->spatialBlend = blend;
        source->clip = Constant(1.f, 0.5f);
        source->Play();
        std::vector<float> out(32 * 2);
        Server().Mix(out.data(), 32, 2, 44100);
        // Stopped so that it does not add to the next measurement, which uses a new source.
        source->Stop();
        // Left plus right of frame 10, so panning between the channels does not hide a change in
        // distance gain. A new voice begins at its full gain; the ramp applies to later changes.
        return out[20] + out[21];
    };
    const float nearby = level({0, 0, 1}, 1.f);
    EXPECT_NEAR(nearby, 1.f, 1e-4f);
    // With the default settings full level reaches to distance 1, so distance 4 gives a quarter.
    EXPECT_NEAR(level({0, 0, 4}, 1.f), nearby / 4, 1e-4f);
    EXPECT_NEAR(level({0, 0, 4}, 0.f), nearby, 1e-4f) << "2D sources ignore distance";
    // Half 2D and half 3D blends the two gains: 0.5 * 1 + 0.5 * 0.25 = 0.625.
    EXPECT_NEAR(level({0, 0, 4}, 0.5f), nearby * 0.625f, 1e-4f);

    // Panned toward the side the source is on.
    auto* right = MakeSource("Right", {3, 0, 0});
    right->spatialBlend = 1;
    const StereoGain gain = right->ComputeGain();
    EXPECT_GT(gain.right, gain.left);

    listener->SetEnabled(false); // nobody listens: silence, playback still runs
    EXPECT_EQ(level({0, 0, 1}, 1.f), 0.f);
}

TEST_F(AudioTest, TheEnabledListenerIsTheOneHeard) {
    // A loading scene's listener switched off hands over to the game scene's.
    auto* other = GameObject::Create("GameEars")->AddComponent<AudioListener>();
    EXPECT_EQ(Server().ActiveListener(), other) << "the one enabled last";
    // Switching off the current listener falls back to one that is still enabled, here the
    // fixture's.
    other->SetEnabled(false);
    EXPECT_EQ(Server().ActiveListener(), listener);
    listener->SetEnabled(false);
    EXPECT_EQ(Server().ActiveListener(), nullptr);
    other->SetEnabled(true);
    EXPECT_EQ(Server().ActiveListener(), other);
    // The fixture's listener is still disabled at this point, so nothing is left to take over.
    Destroy(other->gameObject());
    Frames(1);
    EXPECT_EQ(Server().ActiveListener(), nullptr);
}

TEST_F(AudioTest, PitchResamplesTheMix) {
    // A one-second ramp: at pitch 2 the mix walks it twice as fast.
    constexpr int n = 48000;
    auto clip = AudioClip::Create("ramp", n, 1, n);
    std::vector<float> ramp(n);
    for (int i = 0; i < n; ++i) ramp[std::size_t(i)] = float(i) / float(n);
    clip->SetData(ramp, 0);
    auto* source = MakeSource("Ramp");
    source->clip = clip;
    source->pitch = 2;
    source->Play();
    std::vector<float> out(100 * 2);
    Server().Mix(out.data(), 100, 2, 48000);
    // Output frame 50 at pitch 2 reads clip sample 100, whose value is 100 / 48000.
    EXPECT_NEAR(out[50 * 2], 100.f / n, 1e-6f);
    source->pitch = 0.5f;
    Frames(1);
    Server().Mix(out.data(), 100, 2, 48000);
    // Playback has moved on by now, so the slope is compared and not the value: 10 output frames
    // at pitch 0.5 cover 5 clip samples.
    EXPECT_NEAR(out[10 * 2] - out[0], 5.f / n, 1e-6f);
}

TEST_F(AudioTest, SdlDriverRunsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 0); // the test environment sets it; keep a direct run off real devices
    LogCapture log;
    ASSERT_TRUE(Server().UseDriver(Drivers(), "SDL"));
    EXPECT_STREQ(Server().DriverName(), "SDL");
    auto* source = MakeSource("Click");
    source->PlayOneShot(Constant(0.05f));
    EXPECT_TRUE(source->isPlaying());
    // The device's own thread plays the clip out in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Frames are stepped while real time passes, so the main thread can notice the voice's end.
    // The deadline turns a device that never finishes into a failed check instead of a hang.
    while (source->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Back to the driver that advances with stepped frames, which the exact times in the other
    // tests depend on.
    Server().UseDriver(Drivers(), "Headless");
    EXPECT_STREQ(Server().DriverName(), "Headless");
}

TEST_F(AudioTest, MissingDeviceFallsBackToHeadlessWithOneWarning) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(Server().UseDriver(Drivers(), "SDL"));
    // A variable that was not set is removed again and not left behind as an empty one.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count(LogLevel::Warning, "driver SDL cannot start"), 1);
    EXPECT_STREQ(Server().DriverName(), "Headless");

    auto* source = MakeSource("Click"); // headless still keeps time
    source->PlayOneShot(Constant(0.1f));
    // 0.1 s is 6 frames; the seventh steps past the end.
    Frames(7);
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
