// A level of the pack played on the booted pack, listening to the headless audio server and
// watching the effects root: the crowd meets the first guard of the ledge level and fights it.
// The swings spawn the pack's hit effect and play its hit sound, the guard's death its blood
// (only while the blood setting is on) and its death sound.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <set>
#include <string>
#include <vector>

#include "core/time/LocalStatisticsSaveData.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/EnemyCharacter.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/effects/EffectsManager.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/movement/CrowdMoveController.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioServer.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/renderers/ParticleSystem.h"

using namespace qv;

namespace {

class PackEffectsAndSounds : public qvtest::PackLevelFixture {
protected:
    PackEffectsAndSounds() : PackLevelFixture("qv_packeffects") {}
    void TearDown() override {
        engine::AudioServer::Get().onVoiceStarted = nullptr;
        LocalStatisticsSaveData::BloodEnabled = true;
        PackLevelFixture::TearDown();
    }
    // The names of the effects playing under the effects root now ("Blood", not "Blood(Clone)").
    static void CollectPlaying(std::set<std::string>& seen) {
        engine::Transform* root = EffectsManager::DefaultTransform();
        if (!root) return;
        for (engine::ParticleSystem* effect : root->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) {
            if (!effect->isPlaying()) continue;
            std::string name = effect->gameObject()->GetName();
            if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
            seen.insert(name);
        }
    }
};

TEST_F(PackEffectsAndSounds, AFightSpawnsItsEffectsAndPlaysItsSounds) {
    for (const bool blood : {true, false}) {
        SCOPED_TRACE(blood ? "blood on" : "blood off");
        LocalStatisticsSaveData::BloodEnabled = blood;
        std::vector<const engine::AudioClip*> played;
        engine::AudioServer::Get().onVoiceStarted = [&](const engine::AudioClip& clip) { played.push_back(&clip); };
        LevelBase* level = Play("rooftops_ledge");
        ASSERT_NE(level, nullptr);
        std::vector<CharacterBase*> guards = level->Team(CharacterTeam::Enemy);
        ASSERT_FALSE(guards.empty());
        engine::Ref<CharacterBase> guard(guards.front());
        // The crowd is put right before the guard, facing it: everyone is in reach at once.
        const engine::Vector3 at = guard->transform()->position();
        level->GetCrowdController()->GetCrowdMoveController()->transform()->SetPosition(at - engine::Vector3(0, 0, 2));
        const std::vector<engine::Ref<CharacterBase>> members = Members(level);
        for (std::size_t i = 0; i < members.size(); ++i)
            Put(members[i].Get(), at + engine::Vector3(-0.8f + 0.4f * float(i % 5), 0, -1.1f - 0.3f * float(i / 5)));

        std::set<std::string> effects;
        for (int frame = 0; frame < 60 * 3 && guard && guard->IsAlive(); ++frame) {
            engine->Tick();
            CollectPlaying(effects);
        }
        ASSERT_TRUE(guard);
        EXPECT_FALSE(guard->IsAlive()) << "the crowd killed the guard";
        for (int frame = 0; frame < 10; ++frame) {
            engine->Tick();
            CollectPlaying(effects);
        }
        EXPECT_TRUE(effects.contains("Hit"));
        EXPECT_EQ(effects.contains("Blood"), blood);

        const auto clip = [](const char* path) { return engine::Resources::Load<engine::AudioClip>(path).get(); };
        std::set<const engine::AudioClip*> heard(played.begin(), played.end());
        EXPECT_TRUE(heard.contains(clip("Audio/Hit"))) << "the swings' sound";
        EXPECT_TRUE(heard.contains(clip("Audio/EnemyDown"))) << "the guard's death";
        engine::AudioServer::Get().onVoiceStarted = nullptr;
    }
}

} // namespace
