/*
 * Plays sounds through the pooled effect system and checks how loud a positioned effect is, when
 * it holds a pooled source and when it must let go of it. An effect measures its trigger area in
 * its first frame, then derives its volume from its distance to a centre point supplied by one
 * static provider. The pool outlives each effect's use of a source, so several checks look at the
 * source as well as at the effect. The timeline checks cover muting audio tracks, where a track's
 * flag and the director's list of sounding tracks can differ until a rebuild.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioTestFixture.h"
#include "audio/MusicAudioSystem.h"
#include "audio/SfxAudioSystem.h"
#include "audio/Sound3dSfxSource.h"
#include "audio/TimelineUtils.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace qv;

namespace {

class PositionalEffect : public qvtest::AudioFixture {
protected:
    void TearDown() override {
        // The provider is static and would outlive the test: left in place, it would give a centre
        // to the test that needs none.
        Sound3dSfxSource::SetCenterPointProvider(nullptr);
        AudioFixture::TearDown();
    }
    // An effect `distance` away from the centre point, audible within `radius`.
    Sound3dSfxSource* MakeEffect(float distance, float radius, std::shared_ptr<AudioSystemUnit> unit) {
        auto* go = engine::GameObject::Create("Turret");
        go->transform()->SetPosition({distance, 0, 0});
        auto* area = go->AddComponent<engine::SphereCollider>();
        area->isTrigger = true;
        area->radius = radius;
        auto* effect = go->AddComponent<Sound3dSfxSource>();
        // Sound and area must both be set before the first frame runs.
        effect->_sound = std::move(unit);
        effect->_sourceCollider = area;
        Frames(1); // Start reads the area
        return effect;
    }
    static void CenterAtOrigin() {
        Sound3dSfxSource::SetCenterPointProvider(
            [] { return std::optional<engine::Vector3>(engine::Vector3(0)); });
    }
};

TEST_F(PositionalEffect, VolumeFollowsTheDistanceToTheCentre) {
    CenterAtOrigin();
    const struct {
        // Volume falls linearly from 1 at the centre to 0 at the radius: 5 of 10 gives 1 - 5/10 =
        // 0.5. At 12 of 10 the formula gives -0.2, which must be held at 0. A zero radius is
        // silent even at distance 0, where 0/0 would be NaN.
        float distance, radius, volume;
    } table[] = {{0, 10, 1}, {5, 10, 0.5f}, {10, 10, 0}, {12, 10, 0}, {3, 0, 0}, {0, 0, 0}};
    for (const auto& row : table) {
        SCOPED_TRACE("distance " + std::to_string(row.distance) + " radius " + std::to_string(row.radius));
        Sound3dSfxSource* effect = MakeEffect(row.distance, row.radius, MakeUnit("Hum", 10.f, true));
        EXPECT_FLOAT_EQ(effect->Size(), row.radius);
        effect->Play();
        ASSERT_TRUE(effect->IsPlaying());
        EXPECT_FALSE(std::isnan(effect->Volume()));
        EXPECT_NEAR(effect->Volume(), row.volume, 1e-4f);
        effect->Stop();
    }
}

TEST_F(PositionalEffect, ZeroWidthAreaIsSilentWithoutDividingByZero) {
    CenterAtOrigin();
    auto* go = engine::GameObject::Create("Flat");
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Zero on x alone makes the size 0; the 2s on the other axes must not count.
    box->size = {0, 2, 2};
    auto* effect = go->AddComponent<Sound3dSfxSource>();
    effect->_sound = MakeUnit("Hum", 10.f, true);
    effect->_sourceCollider = box;
    Frames(1);
    effect->Play();
    Frames(2);
    EXPECT_EQ(effect->Size(), 0.f);
    EXPECT_EQ(effect->Volume(), 0.f);
    EXPECT_FALSE(box->enabled()); // the area is only switched on while it is measured
}

TEST_F(PositionalEffect, WithoutACentrePointTheEffectIsSilent) {
    // Distance 0 would be full volume with a centre, so the silence can come only from the missing
    // provider.
    Sound3dSfxSource* effect = MakeEffect(0, 10, MakeUnit("Hum", 10.f, true));
    effect->Play();
    EXPECT_EQ(effect->Volume(), 0.f);
}

TEST_F(PositionalEffect, LoopingEffectStartsItselfAndIsReleasedWhenItEnds) {
    CenterAtOrigin();
    auto* go = engine::GameObject::Create("Alarm");
    auto* area = go->AddComponent<engine::SphereCollider>();
    area->radius = 4;
    auto* effect = go->AddComponent<Sound3dSfxSource>();
    effect->_sound = MakeUnit("Beep", 0.1f);
    effect->_sourceCollider = area;
    // The flag makes the effect start without a Play call, one frame after its first; it does not
    // keep the 0.1 s sound from ending.
    effect->_loop = true;
    Frames(1);
    EXPECT_FALSE(effect->IsPlaying());
    Frames(1);
    EXPECT_TRUE(effect->IsPlaying());
    Frames(10);
    EXPECT_FALSE(effect->IsPlaying());
    for (auto* source : SfxAudioSystem::Instance()->Sources())
        EXPECT_TRUE(source->IsFree());
}

TEST_F(PositionalEffect, DisablingForgetsOrStopsByItsDisableType) {
    CenterAtOrigin();
    for (auto type : {Sound3dSfxSource::DisableType::ForgetUnit, Sound3dSfxSource::DisableType::Stop,
                      Sound3dSfxSource::DisableType::None}) {
        SCOPED_TRACE(static_cast<int>(type));
        Sound3dSfxSource* effect = MakeEffect(1, 10, MakeUnit("Hum", 10.f, true));
        effect->_disableType = type;
        effect->Play();
        // Taken before the disable, since a forgotten source can no longer be judged through the
        // effect.
        AudioSystemAudioSource* source = SfxAudioSystem::Instance()->Sources().back();
        ASSERT_TRUE(source->IsPlaying());
        effect->SetEnabled(false);
        // ForgetUnit leaves the source sounding but detached, Stop begins a stop that is still
        // under way here, and None keeps both playing.
        EXPECT_EQ(source->IsStopping(), type == Sound3dSfxSource::DisableType::Stop);
        EXPECT_EQ(effect->IsPlaying(), type == Sound3dSfxSource::DisableType::None);
        // Ends what ForgetUnit and None left sounding, and gives the stops frames to finish before
        // the next type.
        SfxAudioSystem::Instance()->StopAll();
        Frames(6);
    }
}

class Timelines : public qvtest::AudioFixture {};

TEST_F(Timelines, MutingTouchesOnlyAudioTracksAndKeepsThePlaybackTime) {
    auto timeline = std::make_shared<engine::TimelineAsset>();
    engine::TrackAsset& music = timeline->AddTrack(engine::TrackType::Audio, "Music");
    music.clips.push_back({"Theme", 0, 10, 1});
    // Muted beforehand, so that a later unmute reaching beyond audio tracks would show.
    timeline->AddTrack(engine::TrackType::Marker, "Markers").muted = true;
    timeline->AddTrack(engine::TrackType::Audio, "Voice").clips.push_back({"Line", 0, 10, 1});

    auto* director = engine::GameObject::Create("Cutscene")->AddComponent<engine::PlayableDirector>();
    director->playOnAwake = false;
    director->Play(timeline);
    Frames(30);
    const double before = director->time();
    ASSERT_GT(before, 0.0);

    // The last argument rebuilds the director's list at once, which must not restart or shift the
    // playback.
    TimelineUtils::SwitchMuting(director, true, true);
    EXPECT_DOUBLE_EQ(director->time(), before);
    EXPECT_TRUE(director->PlayingAudioTracks().empty());
    EXPECT_TRUE(timeline->tracks[0].muted);
    EXPECT_TRUE(timeline->tracks[2].muted);

    // Without the rebuild the flags change but the director's list stays empty.
    TimelineUtils::SwitchMuting(director, false, false);
    EXPECT_FALSE(timeline->tracks[0].muted);
    EXPECT_TRUE(timeline->tracks[1].muted);              // the marker track keeps its own flag
    EXPECT_TRUE(director->PlayingAudioTracks().empty()); // not rebuilt yet

    // Like the systems: effects off mutes, music on leaves the tracks sounding.
    SfxAudioSystem::Instance()->SwitchAudioAvailability();
    // Effects were just switched off, so the enable request still ends in muted tracks.
    TimelineUtils::SwitchEnablingLikeSfx(director, true);
    EXPECT_TRUE(timeline->tracks[0].muted);
    TimelineUtils::SwitchEnablingLikeAudio(director, true);
    EXPECT_FALSE(timeline->tracks[0].muted);
    // This call did rebuild: both audio tracks sound again, in track order.
    EXPECT_EQ(director->PlayingAudioTracks(), (std::vector<std::string>{"Music", "Voice"}));

    TimelineUtils::SwitchMuting(nullptr, true, true); // nothing to do
}

} // namespace

namespace {

// The pool hands a source to the next sound as soon as it is free; the effect that played on it
// earlier must leave that sound alone.
TEST_F(PositionalEffect, SourceHandedToAnotherSoundIsNoLongerTheEffects) {
    CenterAtOrigin();
    auto hum = MakeUnit("Hum", 10.f, true);
    hum->IsSaveStop = false; // a cut frees the source at once
    // At 5 of 10 the effect's own volume would be 0.5, distinct from the 0.8 of the sound that
    // takes over the source.
    Sound3dSfxSource* effect = MakeEffect(5, 10, hum);
    effect->Play();
    SfxAudioSystem* sfx = SfxAudioSystem::Instance();
    sfx->StopAll();
    auto other = MakeUnit("Siren", 10.f, true);
    other->Volume = 0.8f;
    ASSERT_EQ(sfx->Sources().size(), 1u) << "the effect's source is the one handed out next";
    AudioSystemAudioSource* reused = sfx->Play(other);
    ASSERT_NE(reused, nullptr);
    ASSERT_TRUE(reused->IsPlaying());
    ASSERT_EQ(reused->CurrentUnit(), other);

    EXPECT_FALSE(effect->IsPlaying());
    // Neither this 0.1 nor the distance volume written each frame may reach the source, which must
    // stay at 0.8.
    effect->SetVolume(0.1f);
    Frames(2); // the effect's per-frame volume
    EXPECT_FLOAT_EQ(reused->Source()->volume, 0.8f);
    effect->Stop();
    EXPECT_TRUE(reused->IsPlaying());
    // A stop can take several frames while the source still plays, so IsPlaying alone would miss
    // one that had begun.
    EXPECT_FALSE(reused->IsStopping());
    // Deactivating and destroying are two further ways for the effect to let go of its source;
    // neither may cut the new sound.
    effect->gameObject()->SetActive(false);
    engine::DestroyImmediate(effect->gameObject());
    EXPECT_TRUE(reused->IsPlaying());
    EXPECT_EQ(reused->CurrentUnit(), other);
}

} // namespace
