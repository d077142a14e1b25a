// Audio components read from a scene file: clips and mixer groups load by path, and a source
// with playOnAwake plays as soon as the scene wakes, headless.
#include <gtest/gtest.h>

#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/SceneLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/Serializer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Opens the fixture content and loads its Audio scene for each test, so the sources under test
// were built from data and not by calls.
class AudioContentTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        // A fatal failure here keeps the test body from running, so the tests can look up scene
        // objects without checking that the scene loaded.
        ASSERT_TRUE(Content::Open(std::string(QV_FIXTURES_DIR) + "/components", error)) << error;
        ASSERT_NE(SceneLoader::LoadScene("Audio"), nullptr);
    }
    void TearDown() override {
        // The scene goes down before the content it was loaded from is closed, the reverse of
        // SetUp.
        EngineFixture::TearDown();
        Content::Close();
    }
};

TEST_F(AudioContentTest, SourceFromAFilePlaysItsClipThroughItsGroup) {
    ASSERT_NE(GameObject::Find("Ears")->GetComponent<AudioListener>(), nullptr);
    auto* radio = GameObject::Find("Radio")->GetComponent<AudioSource>();
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(radio->clip, nullptr);
    EXPECT_EQ(radio->clip->frequency(), 8000);
    // 4000 samples at 8000 a second make half a second.
    EXPECT_EQ(radio->clip->samples(), 4000);
    ASSERT_TRUE(radio->outputAudioMixerGroup);
    EXPECT_EQ(radio->outputAudioMixerGroup->Path(), "Master/Music");
    EXPECT_FLOAT_EQ(radio->volume, 0.5f);
    EXPECT_FLOAT_EQ(radio->spatialBlend, 1.f);
    EXPECT_FLOAT_EQ(radio->maxDistance, 40.f);
    EXPECT_EQ(radio->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(radio->loop);
    EXPECT_TRUE(radio->isPlaying());
    Frames(90); // longer than the half-second clip: it loops
    EXPECT_TRUE(radio->isPlaying());
    EXPECT_GT(radio->time(), 0.f);

    auto* silent = GameObject::Find("Silent")->GetComponent<AudioSource>();
    EXPECT_FALSE(silent->isPlaying());
    ASSERT_TRUE(silent->outputAudioMixerGroup); // a bare mixer names its master group
    EXPECT_EQ(silent->outputAudioMixerGroup->Path(), "Master");
    // Both fields name the same mixer and get one shared instance, so a parameter set on it
    // reaches both sources.
    EXPECT_EQ(silent->outputAudioMixerGroup->audioMixer(), radio->outputAudioMixerGroup->audioMixer());
}

TEST_F(AudioContentTest, CopiesShareTheClipAndGroup) {
    auto* radio = GameObject::Find("Radio")->GetComponent<AudioSource>();
    auto* copy = Instantiate(radio->gameObject())->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    // Instantiate copies the references and not what they point to, so a change to the clip or
    // group shows in both sources. The copy also starts playing without a Play call.
    EXPECT_EQ(copy->clip, radio->clip);
    EXPECT_EQ(copy->outputAudioMixerGroup.Get(), radio->outputAudioMixerGroup.Get());
    EXPECT_TRUE(copy->isPlaying());
}

TEST_F(AudioContentTest, UnknownGroupIsReportedAndLeavesTheFieldEmpty) {
    auto* go = GameObject::Create("Probe");
    auto* source = go->AddComponent<AudioSource>();
    ReadContext context("probe");
    // The error is expected here: it is counted and kept in the context instead of going to the
    // log.
    context.LogErrors = false;
    // A group is written as a mixer path plus a group name. The mixer is found and the group is
    // not, so one error is reported and the field stays empty instead of falling back to the
    // master group.
    Serializer::ReadObject(*source, {{"outputAudioMixerGroup", {{"mixer", "Audio/Sfx"}, {"group", "Voices"}}}},
                           context);
    EXPECT_EQ(context.ErrorCount(), 1);
    EXPECT_NE(context.FirstError().find("no group 'Voices'"), std::string::npos) << context.FirstError();
    EXPECT_FALSE(source->outputAudioMixerGroup);
}

} // namespace
