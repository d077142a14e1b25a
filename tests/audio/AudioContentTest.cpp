/*
 * Checks that the audio assets in the content pack load and work with the music and effects
 * systems. The fixture opens a private copy of the pack and removes the configuration provider, so
 * lookups fall through to the resources in that copy. The tests then load units, mixers and
 * prefabs by path, start the systems on them, or write extra files into the copy before loading
 * those. Log captures show whether loading complained.
 */
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <filesystem>
#include <fstream>

#include "audio/AudioTestFixture.h"
#include "audio/MusicAudioSystem.h"
#include "audio/SfxAudioSystem.h"
#include "audio/Sound3dSfxSource.h"
#include "core/content/ConfigLookup.h"
#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

class AudioContent : public qvtest::AudioFixture {
protected:
    void SetUp() override {
        // Must run first: it sets up the folder the pack is copied into, and it installs the
        // provider that is cleared below. The configurations made in code carry the same names as
        // those in the pack, so name checks alone would not show that the provider had been left
        // in place.
        AudioFixture::SetUp();
        // The game's own pack, copied so that broken files can be added beside its assets.
        pack = folder / "content";
        fs::copy(fs::path(QV_SOURCE_DIR) / "content", pack, fs::copy_options::recursive);
        std::string error;
        ASSERT_TRUE(engine::Content::Open(pack.string(), error)) << error;
        ConfigLookup::SetProvider(nullptr); // the resources, before the entry point serves lookups
    }
    void TearDown() override {
        engine::Content::Close();
        AudioFixture::TearDown();
    }
    fs::path pack;
};

TEST_F(AudioContent, TheTwoConfigurationsNameMixersOfTheExpectedShape) {
    for (const char* key : {"Music", "Sfx"}) {
        SCOPED_TRACE(key);
        engine::LogCapture log;
        auto config = AudioSystemConfig::Find(key);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->GetName(), std::string(key) + " config");
        EXPECT_TRUE(config->DefaultAvailability());
        ASSERT_NE(config->Mixer(), nullptr);
        EXPECT_EQ(config->Mixer()->FindMatchingGroups(AudioSystemPool::AdditionalMixerGroupId).size(), 1u);
        // The starting value has no meaning. The check is that the parameter exists, which
        // GetFloat reports through its result.
        float db = 1;
        EXPECT_TRUE(config->Mixer()->GetFloat(AudioSystemPool::MasterMixerGroupVolumeKey, db));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    // Muting effects must not mute the music: each system has a mixer of its own.
    EXPECT_NE(AudioSystemConfig::Find("Music")->Mixer(), AudioSystemConfig::Find("Sfx")->Mixer());
}

TEST_F(AudioContent, SystemsStartFromTheContentAndPlayItsUnits) {
    auto* music = MusicAudioSystem::Instance();
    auto* sfx = SfxAudioSystem::Instance();
    EXPECT_EQ(music->Config()->GetName(), "Music config");
    EXPECT_EQ(sfx->Config()->GetName(), "Sfx config");
    // Both must be the same mixer object, or a volume set through the pool would change a mixer
    // other than the one the configuration names.
    EXPECT_EQ(sfx->Pool()->Mixer(), sfx->Config()->Mixer().get());

    auto click = engine::Resources::Load<AudioSystemUnit>("Audio/Units/Button click");
    auto theme = engine::Resources::Load<AudioSystemUnit>("Audio/Units/Level music");
    ASSERT_NE(click, nullptr);
    ASSERT_NE(theme, nullptr);
    ASSERT_EQ(click->Clips.size(), 1u);
    ASSERT_NE(click->Clips[0], nullptr);
    EXPECT_GT(click->Clips[0]->length(), 0.f);
    // The unit points at itself, which is what makes the second play below stop the first.
    EXPECT_EQ(theme->Replace.Get(), theme.get());
    EXPECT_NE(sfx->Play(click), nullptr);

    // The level music replaces itself: a new level fades the old track out.
    AudioSystemAudioSource* first = music->Play(theme);
    // The first source is fading and therefore not yet free, so the pool has to hand out another
    // one.
    AudioSystemAudioSource* second = music->Play(theme);
    EXPECT_TRUE(first->IsStopping());
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->IsPlaying());
}

TEST_F(AudioContent, SystemTemplatesCarryTheirPools) {
    // What the singleton does with "Prefabs/<class>" once it instantiates templates.
    auto musicTemplate = engine::Resources::Load<MusicAudioSystem>("Prefabs/MusicAudioSystem");
    auto sfxTemplate = engine::Resources::Load<SfxAudioSystem>("Prefabs/SfxAudioSystem");
    ASSERT_NE(musicTemplate, nullptr);
    ASSERT_NE(sfxTemplate, nullptr);
    // The templates are instantiated and initialised before the first call to Instance, which then
    // returns these copies. Their source counts, 2 and 5, come from the prefabs.
    engine::Instantiate(musicTemplate.get())->CreateInitializeEntity();
    engine::Instantiate(sfxTemplate.get())->CreateInitializeEntity();
    auto* music = MusicAudioSystem::Instance();
    auto* sfx = SfxAudioSystem::Instance();
    EXPECT_EQ(music->Pool()->gameObject()->GetName(), "Pool");
    EXPECT_EQ(music->Sources().size(), 2u);
    EXPECT_EQ(sfx->Sources().size(), 5u);
    EXPECT_EQ(sfx->Sources().front()->transform()->parent(), sfx->Pool()->transform());
    EXPECT_EQ(sfx->Config()->GetName(), "Sfx config");
}

TEST_F(AudioContent, PositionalEffectReadsItsCurveAndSettingsFromATemplate) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it. The same holds for the other files written in these tests.
    std::ofstream(pack / "Resources" / "Prefabs" / "Turret sound.prefab.json") << R"({"root": {"id": 1,
        "components": [
          {"type": "Sound3dSfxSource", "id": 3, "_sound": "Audio/Units/Whoosh",
           "_loop": true, "_disableType": 2,
           "_volumeCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                     {"time": 1, "value": 0.5, "inTangent": 0, "outTangent": 0}]}}]}})";
    engine::LogCapture log;
    auto effect = engine::Resources::Load<Sound3dSfxSource>("Prefabs/Turret sound");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_NE(effect->_sound, nullptr);
    EXPECT_EQ(effect->_sound->GetName(), "Whoosh");
    EXPECT_TRUE(effect->_loop);
    EXPECT_EQ(effect->_disableType, Sound3dSfxSource::DisableType::Stop);
    EXPECT_FLOAT_EQ(effect->_volumeCurve.Evaluate(1), 0.5f);
}

TEST_F(AudioContent, BrokenMixerFilesAreReportedByName) {
    const struct {
        const char* file;
        const char* text;
        const char* reason;
    } cases[] = {
        {"NotJson", "{groups", "a mixer file must be a JSON object"},
        {"Orphan", R"({"groups": [{"name": "Voice", "parent": "Music"}]})", "no group named 'Music'"},
        {"Nameless", R"({"groups": [{"parent": "Master"}]})", "a group needs a \"name\""},
        {"Unknown", R"({"exposed": [{"name": "Master", "group": "Drums"}]})", "no such group"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(pack / "Resources" / "Audio" / (std::string(c.file) + ".mixer")) << c.text;
        // A new capture for each case, so that a message from an earlier file cannot satisfy the
        // checks on this one.
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::Load<engine::AudioMixer>(std::string("Audio/") + c.file), nullptr);
        EXPECT_TRUE(log.Contains(std::string(c.file) + ".mixer")) << "the message names the file";
        EXPECT_TRUE(log.Contains(c.reason));
    }
    // Four bytes are just the opening tag of a WAV file, with no format or samples after it, so
    // the load must fail and name the file.
    std::ofstream(pack / "Resources" / "Audio" / "Broken.wav") << "RIFF";
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Audio/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.wav"));
}

} // namespace
