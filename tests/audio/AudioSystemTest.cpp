/*
 * Tests how the music and effects systems play, fade, pause, mute and save, using units and
 * configurations made in code. A test adjusts the configurations if it needs to, starts a system
 * through Instance, plays units on it, and steps frames to let time pass. Pooled sources are the
 * shared state: a play takes a free source or adds one, and a source becomes free again when its
 * clip ends or its stop completes. Configurations have to be changed before the first Instance
 * call of a launch, because the system takes its starting state from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/AudioTestFixture.h"
#include "audio/MusicAudioSystem.h"
#include "audio/SfxAudioSystem.h"
#include <set>

#include "core/content/ConfigCacheManager.h"
#include "platform/engine/basics/Log.h"
#include "save/FileProxy.h"

using namespace qv;

namespace {

class AudioSystems : public qvtest::AudioFixture {
protected:
    float MasterDb(engine::AudioMixer* mixer) {
        // A value far outside the expected range, so a read that leaves it untouched cannot pass
        // for a real volume.
        float db = 1234;
        EXPECT_TRUE(mixer->GetFloat("Master", db));
        return db;
    }
    // Frames run until the source is free again (at most `limit`).
    int FramesUntilFree(AudioSystemAudioSource* source, int limit = 60) {
        // A source that is already free gives 0. One that never becomes free gives the limit, so a
        // stuck fade shows up as a wrong count instead of an endless loop.
        int frames = 0;
        while (!source->IsFree() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(AudioSystems, RisingPitchClimbsToItsMaximumAndFallsBackWithScaledTime) {
    auto coin = MakeUnit("Coin");
    coin->HasPitch = true;
    coin->PitchStartValue = 1;
    coin->PitchIncreaseValue = 0.5f;
    coin->PitchMaxValue = 2;
    coin->PitchDicreasePerSecondValue = 1;
    auto* sfx = SfxAudioSystem::Instance();

    std::vector<float> heard;
    for (int i = 0; i < 3; ++i)
        heard.push_back(sfx->Play(coin)->Source()->pitch);
    // The step is added before playing: 1 + 0.5 is 1.5, then 2, and the third play stays at the
    // maximum of 2. Three plays of one unit still make a single entry in the list.
    EXPECT_EQ(heard, (std::vector<float>{1.5f, 2.f, 2.f}));
    EXPECT_EQ(sfx->PitchUnits().size(), 1u);

    Frames(30); // half a second at 60 frames a second
    // Half a second at a fall of 1 per second takes 2 down to 1.5. The tolerance allows for about
    // three frames of 1/60 second.
    EXPECT_NEAR(coin->PitchValue(), 1.5f, 0.05f);
    EXPECT_EQ(sfx->PitchUnits().size(), 1u);
    // In all 65 frames have passed, about 1.08 seconds, which would take the pitch to about 0.92
    // if it were not held at its start of 1. Reaching the start also takes the unit off the list.
    Frames(35);
    EXPECT_FLOAT_EQ(coin->PitchValue(), 1.f); // held at its start, not below
    EXPECT_TRUE(sfx->PitchUnits().empty());

    // After a rest the first play is one step above the start again.
    EXPECT_FLOAT_EQ(sfx->Play(coin)->Source()->pitch, 1.5f);
    // A unit without the rising pitch plays at 1 and never joins the list.
    EXPECT_FLOAT_EQ(sfx->Play(MakeUnit("Plain"))->Source()->pitch, 1.f);
    EXPECT_EQ(sfx->PitchUnits().size(), 1u);
}

TEST_F(AudioSystems, StoppingFollowsTheUnitsStopRule) {
    struct Case {
        const char* name;
        bool saveStop;
        float factor;
        // The fade takes a share of the starting volume each frame: 0.2 of 0.5 is 0.1, so five
        // frames reach silence. A factor of 2 gets there in the first frame. A factor that is
        // zero, negative or not a number could never bring the volume down, so the source is cut
        // at once, in 0 frames.
        int frames; // until the source is free again
    };
    const Case cases[] = {
        {"default fade", true, 0.2f, 5},
        {"cut", false, 0.2f, 0},
        {"zero factor cuts instead of fading forever", true, 0.f, 0},
        {"negative factor", true, -0.5f, 0},
        {"factor not a number", true, std::numeric_limits<float>::quiet_NaN(), 0},
        {"factor above one", true, 2.f, 1},
    };
    auto* sfx = SfxAudioSystem::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = MakeUnit(c.name, 10.f, true);
        unit->Volume = 0.5f;
        unit->IsSaveStop = c.saveStop;
        unit->StopFactor = c.factor;
        AudioSystemAudioSource* source = sfx->Play(unit);
        ASSERT_NE(source, nullptr);
        Frames(1);
        int stopped = 0;
        source->SetOnStopped([&stopped] { ++stopped; });
        sfx->Stop(unit);
        // In the cases that cut, the source is already free here, so this also checks that
        // stopping a free source does not report a second stop.
        sfx->Stop(source); // a second stop while fading starts no second fade
        EXPECT_EQ(FramesUntilFree(source), c.frames);
        EXPECT_EQ(stopped, 1);
        EXPECT_FALSE(source->IsPlaying());
        // An explicit stop clears the unit, whereas a source whose clip simply ran out keeps its
        // last one.
        EXPECT_EQ(source->CurrentUnit(), nullptr);
        EXPECT_FLOAT_EQ(source->Source()->volume, 0.5f); // back to its starting volume
    }
}

TEST_F(AudioSystems, FadeVolumeStepsDownEachFrameAndHoldsWhilePaused) {
    auto* music = MusicAudioSystem::Instance();
    auto unit = MakeUnit("Theme", 10.f, true);
    AudioSystemAudioSource* source = music->Play(unit);
    // Stop starts the fade but frames carry it out: the volume goes from 1 to 0.8 in the next
    // frame.
    source->Stop();
    EXPECT_TRUE(source->IsStopping());
    std::vector<float> volumes;
    Frames(1);
    volumes.push_back(source->Source()->volume);
    source->Pause();
    // Had the fade run on through these three frames, the volume would have dropped from 0.8 to
    // 0.2. It holds at 0.8, and the first frame after resuming gives 0.6.
    Frames(3); // a paused fade waits
    volumes.push_back(source->Source()->volume);
    source->Resume();
    Frames(1);
    volumes.push_back(source->Source()->volume);
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_NEAR(volumes[0], 0.8f, 1e-5f);
    EXPECT_NEAR(volumes[1], 0.8f, 1e-5f);
    EXPECT_NEAR(volumes[2], 0.6f, 1e-5f);
}

TEST_F(AudioSystems, MusicPlayedWhileOffStartsOnceWhenSwitchedOn) {
    defaultAvailability["Music"] = false;
    // The fixture copies the availability into the configurations when it installs them, so
    // changing the map alone would have no effect.
    InstallConfigs();
    auto* music = MusicAudioSystem::Instance();
    EXPECT_FALSE(music->IsAudioEnabled());
    int plays = 0;
    music->OnPlay.Subscribe([&plays](AudioSystemAudioSource*) { ++plays; });

    auto theme = MakeUnit("Theme", 10.f, true);
    auto jingle = MakeUnit("Jingle");
    EXPECT_EQ(music->Play(theme), nullptr);
    EXPECT_EQ(music->Play(theme), nullptr); // asked for again on the next level
    EXPECT_EQ(music->Play(jingle), nullptr);
    EXPECT_EQ(music->Play(nullptr), nullptr);
    // Requests made while off are remembered in order and once per unit; the null request leaves
    // no entry.
    EXPECT_EQ(music->DelayedUnits(), (std::vector<std::shared_ptr<AudioSystemUnit>>{theme, jingle}));
    EXPECT_EQ(plays, 0);

    music->SwitchAudioAvailability();
    EXPECT_TRUE(music->IsAudioEnabled());
    EXPECT_TRUE(music->DelayedUnits().empty());
    EXPECT_EQ(plays, 2);
    std::vector<std::string> playing;
    for (auto* source : music->Sources())
        if (source->IsPlaying()) playing.push_back(source->CurrentUnit()->GetName());
    EXPECT_EQ(playing, (std::vector<std::string>{"Theme", "Jingle"}));

    // Off again: the music is held, not stopped; on: it goes on.
    music->SwitchAudioAvailability();
    AudioSystemAudioSource* themeSource = music->Sources().front();
    // Music is paused when switched off and keeps its source, unlike effects, which run on
    // silently.
    EXPECT_TRUE(themeSource->IsPaused());
    EXPECT_FALSE(themeSource->IsFree());
    music->SwitchAudioAvailability();
    EXPECT_TRUE(themeSource->IsPlaying());

    // StopAll forgets what was remembered.
    music->SwitchAudioAvailability();
    music->Play(jingle);
    music->StopAll();
    EXPECT_TRUE(music->DelayedUnits().empty());
}

TEST_F(AudioSystems, MusicAskedForAgainWhileHeldPlaysOnceWhenSwitchedOn) {
    auto* music = MusicAudioSystem::Instance();
    auto theme = MakeUnit("Theme", 10.f, true);
    ASSERT_NE(music->Play(theme), nullptr);
    music->SwitchAudioAvailability(); // off: held
    // The held source already has this unit. If the request were remembered as well, switching on
    // would both resume the old source and start a new one.
    EXPECT_EQ(music->Play(theme), nullptr); // the next level asks for it again
    music->SwitchAudioAvailability();
    int playing = 0;
    for (auto* source : music->Sources())
        if (source->IsPlaying()) ++playing;
    EXPECT_EQ(playing, 1);
}

TEST_F(AudioSystems, EmptySlotInAClipListIsNeverTheClipPlayed) {
    auto* sfx = SfxAudioSystem::Instance();
    auto unit = MakeUnit("Hit", 0.05f);
    // The list becomes null, clip, null. If slots were picked blindly at random, two plays in
    // three would get no clip, so forty plays would almost surely show it.
    unit->Clips.insert(unit->Clips.begin(), nullptr);
    unit->Clips.push_back(nullptr);
    for (int i = 0; i < 40; ++i) {
        AudioSystemAudioSource* source = sfx->Play(unit);
        ASSERT_NE(source, nullptr);
        EXPECT_NE(source->Source()->clip, nullptr) << "play " << i;
        EXPECT_TRUE(source->IsPlaying()) << "play " << i;
        source->Stop();
        FramesUntilFree(source);
    }
}

TEST_F(AudioSystems, SwitchingOffSetsTheMasterParameterInDecibels) {
    auto* sfx = SfxAudioSystem::Instance();
    engine::AudioMixer* mixer = sfx->Pool()->Mixer();
    EXPECT_FLOAT_EQ(MasterDb(mixer), 0.f);

    auto loop = MakeUnit("Engine hum", 10.f, true);
    AudioSystemAudioSource* source = sfx->Play(loop);
    // Sources feed the additional group, and the master parameter still silences them, as the zero
    // gain below shows.
    EXPECT_EQ(source->Source()->outputAudioMixerGroup.Get(), sfx->Pool()->MixerGroup());
    EXPECT_EQ(sfx->Pool()->MixerGroup()->GetName(), "Additional");

    sfx->SwitchAudioAvailability();
    EXPECT_FLOAT_EQ(MasterDb(mixer), -80.f);
    EXPECT_TRUE(source->IsPlaying()); // runs on, silently
    EXPECT_FLOAT_EQ(source->Source()->ComputeGain().left + source->Source()->ComputeGain().right, 0.f);
    // Effects asked for while off get no source, even though the one started earlier is still
    // running.
    EXPECT_EQ(sfx->Play(loop), nullptr);
    sfx->SwitchAudioAvailability();
    EXPECT_FLOAT_EQ(MasterDb(mixer), 0.f);

    const struct {
        // Decibels are 20 times the base-10 logarithm of the volume: 0.5 gives about -6.02 and 0.1
        // gives -20. The volume is held between 0 and 1, so 7 counts as 1. Zero has no finite
        // logarithm, so it gets the floor of -80, as do negative values and not-a-number.
        float volume;
        float db;
    } table[] = {{1, 0},
                 {0.5f, -6.0206f},
                 {0.1f, -20},
                 {0, -80},
                 {-3, -80},
                 {7, 0},
                 {std::numeric_limits<float>::quiet_NaN(), -80}};
    for (const auto& row : table) {
        sfx->SetVolume(row.volume);
        EXPECT_NEAR(MasterDb(mixer), row.db, 1e-3f) << "volume " << row.volume;
    }
}

TEST_F(AudioSystems, PoolStartsWithOneSourceGrowsOnDemandAndReusesFreeOnes) {
    auto* sfx = SfxAudioSystem::Instance();
    sfx->Pool()->SetSourcesLimit(0);
    EXPECT_EQ(sfx->Sources().size(), 1u); // the default limit of 1 made one; 0 would too

    auto shortHit = MakeUnit("Hit", 0.1f);
    std::vector<AudioSystemAudioSource*> used;
    // All six plays happen within one frame, so no source has had time to become free and each
    // play needs its own.
    for (int i = 0; i < 6; ++i)
        used.push_back(sfx->Play(shortHit));
    EXPECT_EQ(sfx->Sources().size(), 6u);
    EXPECT_EQ(std::set<AudioSystemAudioSource*>(used.begin(), used.end()).size(), 6u);
    for (auto* source : sfx->Sources())
        EXPECT_EQ(source->transform()->parent(), sfx->Pool()->transform());

    // A clip of 0.1 seconds lasts six frames at 60 a second, so ten are enough for all of them to
    // end.
    Frames(10); // the hits have ended; each source keeps its last unit but is free
    EXPECT_TRUE(used.front()->IsFree());
    EXPECT_EQ(used.front()->CurrentUnit(), shortHit);
    // Free sources are taken in list order, so the first two plays get the first two sources back.
    EXPECT_EQ(sfx->Play(shortHit), used.front());
    EXPECT_EQ(sfx->Play(shortHit), used[1]);
    EXPECT_EQ(sfx->Sources().size(), 6u);

    // Nothing plays a missing unit or one without clips.
    EXPECT_EQ(sfx->Play(nullptr), nullptr);
    auto empty = MakeUnit("Empty");
    // The list is not empty but holds no clip, so a check on its size alone would let it through.
    empty->Clips = {nullptr};
    EXPECT_EQ(sfx->Play(empty), nullptr);
    // Typed nulls choose between the two Stop overloads; a bare nullptr would be ambiguous. Both
    // calls must do nothing.
    sfx->Stop(std::shared_ptr<AudioSystemUnit>());
    sfx->Stop(static_cast<AudioSystemAudioSource*>(nullptr));
}

TEST_F(AudioSystems, ReplaceCutsOffOnePlayingSourceOfTheReplacedUnit) {
    auto* sfx = SfxAudioSystem::Instance();
    auto alarm = MakeUnit("Alarm", 10.f, true);
    // The stop rule of the replaced unit decides what happens: without a fade its source is free
    // before the new unit looks for one.
    alarm->IsSaveStop = false;
    auto allClear = MakeUnit("All clear");
    allClear->Replace = alarm.get();
    AudioSystemAudioSource* first = sfx->Play(alarm);
    AudioSystemAudioSource* second = sfx->Play(alarm);
    AudioSystemAudioSource* replacing = sfx->Play(allClear);
    // The first alarm was cut, which freed its source for the new unit at once.
    EXPECT_EQ(replacing, first);
    EXPECT_EQ(first->CurrentUnit(), allClear);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(second->CurrentUnit(), alarm);

    // With a fade, the replaced source fades while the new unit takes another one.
    alarm->IsSaveStop = true;
    auto siren = MakeUnit("Siren");
    siren->Replace = alarm.get();
    AudioSystemAudioSource* third = sfx->Play(siren);
    // The second source is the one still playing the alarm. While it fades it is not free, so the
    // siren cannot take it.
    EXPECT_TRUE(second->IsStopping());
    EXPECT_NE(third, second);
}

TEST_F(AudioSystems, PauseAllAndResumeAllHoldOnlyBusySources) {
    auto* music = MusicAudioSystem::Instance();
    auto theme = MakeUnit("Theme", 10.f, true);
    AudioSystemAudioSource* source = music->Play(theme);
    music->PauseAll();
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FALSE(source->IsPlaying());
    Frames(5);
    music->ResumeAll();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSystems, FlagsRoundTripThroughTheSaveStore) {
    defaultAvailability["Sfx"] = false;
    InstallConfigs();
    EXPECT_TRUE(MusicAudioSystem::Instance()->IsAudioEnabled());
    EXPECT_FALSE(SfxAudioSystem::Instance()->IsAudioEnabled());
    MusicAudioSystem::Instance()->SwitchAudioAvailability();
    QuorvalenSave::Instance()->SaveAll();
    // Both flags end up false by different routes: the player switched music off, while effects
    // took the default of their configuration. The cleared first-launch flag tells the next launch
    // to trust the saved value.
    EXPECT_EQ(SavedText("MusicAudioSaveData"), R"({"IsFirstLaunch":false,"IsEnabled":false})");
    EXPECT_EQ(SavedText("SfxAudioSaveData"), R"({"IsFirstLaunch":false,"IsEnabled":false})");

    // A later launch keeps what the player chose, whatever the configuration says now.
    defaultAvailability = {{"Music", true}, {"Sfx", true}};
    // Relaunching installs the configurations again, so the new defaults really are in place and
    // the saved flags have to win over them.
    Relaunch();
    EXPECT_FALSE(MusicAudioSystem::Instance()->IsAudioEnabled());
    EXPECT_FALSE(SfxAudioSystem::Instance()->IsAudioEnabled());
    // The saved flag must also reach the mixer at start, not just the system's own state.
    EXPECT_FLOAT_EQ(MasterDb(MusicAudioSystem::Instance()->Pool()->Mixer()), -80.f);
}

TEST_F(AudioSystems, MigrationLaunchReadsTheLegacyFlags) {
    struct Case {
        const char* legacy;
        bool music, sfx;
    };
    const Case cases[] = {
        {R"({"is_audio_enabled": false, "is_sfx_enabled": true})", false, true},
        {R"({"is_sfx_enabled": false})", true, false},  // no music key: the configuration decides
        {R"({"is_audio_enabled": "yes"})", true, true}, // a value of another kind reads as on
    };
    defaultAvailability = {{"Music", true}, {"Sfx", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legacy);
        // Flags saved by the previous case would otherwise be read in place of the legacy text.
        // The legacy file has to be written before the relaunch that reads it.
        RemoveAllSaved();
        WriteLegacy(c.legacy);
        Relaunch();
        EXPECT_TRUE(QuorvalenSave::Instance()->IsMigrationLaunch());
        EXPECT_EQ(MusicAudioSystem::Instance()->IsAudioEnabled(), c.music);
        EXPECT_EQ(SfxAudioSystem::Instance()->IsAudioEnabled(), c.sfx);
    }
}

TEST_F(AudioSystems, DebugConfigurationLogsEveryPlay) {
    // The provider hands out this same object, so the change is seen by the system as long as it
    // is made before its first Instance call.
    configs["Sfx"]->HasDebug = true;
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    engine::LogCapture log;
    SfxAudioSystem::Instance()->Play(MakeUnit("Click"));
    MusicAudioSystem::Instance()->Play(MakeUnit("Theme"));
    // The minimum level is shared by the whole process, so it is put back for the tests that
    // follow.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    EXPECT_EQ(log.Messages(engine::LogLevel::Info), (std::vector<std::string>{"====PLAY AUDIO: Click"}));
}

TEST_F(AudioSystems, ImpactsPlayThroughTheEffectsSystem) {
    const SfxAudioSystemLink* link = ConfigCacheManager::Instance()->SfxAudioSystem();
    ASSERT_TRUE(link->IsLinked());
    auto hit = MakeUnit("Hit");
    link->Play(hit);
    auto sources = SfxAudioSystem::Instance()->Sources();
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.front()->CurrentUnit(), hit);
    EXPECT_TRUE(sources.front()->IsPlaying());
}

TEST_F(AudioSystems, MissingConfigurationLogsAndStillPlays) {
    // The provider looks in this map on every lookup, so emptying it makes the configurations
    // vanish without installing anything again. The system must then supply a configuration and a
    // mixer of its own.
    configs.clear();
    auto* sfx = SfxAudioSystem::Instance();
    ASSERT_NE(sfx->Config(), nullptr);
    EXPECT_TRUE(sfx->IsAudioEnabled());
    ASSERT_NE(sfx->Pool()->Mixer(), nullptr);
    EXPECT_NE(sfx->Play(MakeUnit("Click")), nullptr);
    sfx->SwitchAudioAvailability();
    EXPECT_FLOAT_EQ(MasterDb(sfx->Pool()->Mixer()), -80.f);
}

} // namespace
