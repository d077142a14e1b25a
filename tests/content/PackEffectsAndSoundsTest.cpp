// A level of the pack played on the booted pack, listening to the headless audio server and
// watching the effects root: the crowd meets the first guard of the ledge level and fights it.
// The swings spawn the pack's hit effect and play its hit sound, the guard's death its blood
// (only while the blood setting is on) and its death sound.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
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
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioServer.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/RenderServer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "ui/currency/CurrencyCustomFly.h"
#include "ui/screens/CommonUniversalScreen.h"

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

// A level's coin plays its pick-up effect from a pool; a win's coins fly from the universal
// screen's pool. Both templates once bore one name, so after the first pick-up the flight took the
// effect's copies instead of its own coins and left them playing under the flights' root for
// good: no coin flew and the particle list grew with every win.
TEST_F(PackEffectsAndSounds, APickedUpCoinsEffectAndAFlightOfCoinsKeepToTheirOwnPools) {
    engine::LogCapture log(true);
    LevelBase* level = Play("docks_arrival");
    ASSERT_NE(level, nullptr);
    auto* universal = ScreensManager::Instance()->GetUniversalScreen<CommonUniversalScreen>();
    ASSERT_NE(universal, nullptr);
    engine::Transform* flights = Named(universal, "Flights");
    ASSERT_NE(flights, nullptr);
    const auto activeUnder = [](engine::Transform* root) {
        int active = 0;
        for (int i = 0; i < root->childCount(); ++i) active += root->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return active;
    };
    std::size_t particlesAfterFirstRound = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::Transform* coin = Named(level->transform(), "Coin");
        ASSERT_NE(coin, nullptr);
        std::set<std::string> effects;
        Put(Members(level).front().Get(), coin->position());
        for (int frame = 0; frame < 30; ++frame) {
            engine->Tick();
            CollectPlaying(effects);
        }
        EXPECT_TRUE(effects.contains("Coin")) << "the pick-up's effect";

        bool ended = false;
        CurrencyAnimationSpawnInfo spawn;
        universal->PlayCurrencyAnimation("Main", spawn, [&] { ended = true; }, nullptr);
        Seconds(0.2f);
        const auto flying = flights->gameObject()->GetComponentsInChildren<CurrencyUiObject>(false);
        EXPECT_EQ(flying.size(), 8u) << "the main fly's count of coins";
        EXPECT_TRUE(flights->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true).empty());
        ASSERT_TRUE(RunUntil([&] { return ended; }, 600));
        Seconds(2.f); // the pick-up's effect goes back after its lifetime
        EXPECT_EQ(activeUnder(flights), 0) << "every coin went back to its pool";
        if (round == 0) particlesAfterFirstRound = engine::RenderServer::Get().ParticleSystems().size();
        else EXPECT_EQ(engine::RenderServer::Get().ParticleSystems().size(), particlesAfterFirstRound);
        // The next round picks up the next coin.
        coin->gameObject()->SetName("Taken");
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Pools find their objects by the template's name, so no two templates of the pack may share one.
TEST(PackTemplates, EveryTemplateOfThePackHasANameOfItsOwn) {
    namespace fs = std::filesystem;
    std::map<std::string, std::vector<std::string>> byName;
    const fs::path resources = fs::path(QV_SOURCE_DIR) / "content" / "Resources";
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || !file.ends_with(".prefab.json")) continue;
        std::ifstream in(entry.path());
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << entry.path();
        const nlohmann::json& root = json.contains("root") ? json["root"] : json;
        byName[root.value("name", std::string())].push_back(fs::relative(entry.path(), resources).string());
    }
    EXPECT_GT(byName.size(), 50u);
    for (const auto& [name, files] : byName) {
        std::string list;
        for (const auto& f : files) list += " " + f;
        EXPECT_EQ(files.size(), 1u) << "'" << name << "' names" << list;
    }
}

// Each of the pack's effect templates, spawned as its spawners spawn it, shows: its burst
// spreads over a ball (not one dot), the effects whose spawners stand on the floor burst above
// it (not half under it), and a particle is big enough to see from the play camera.
TEST_F(PackEffectsAndSounds, EveryEffectBurstsAsASpreadOfParticlesThePlayCameraSees) {
    struct Case {
        const char* name;
        bool spawnedOnTheFloor; // by a character's or a trigger's root
    };
    const Case cases[] = {{"Blood", true},      {"Hit", true},       {"PickUp", true},     {"Recruit", true},
                          {"CardPickUp", true}, {"Coin", true},      {"MineArmed", true},  {"Explosion", true},
                          {"AlarmLight", false}, {"Muzzle", false},  {"BulletHit", false}, {"Spark", false},
                          {"Break", true},      {"Landing", true},   {"Trap", true}};
    // The play camera stands about 15.8 units from the crowd with a 50 degree view: on a
    // 960-pixel-high phone a unit there is about 65 pixels.
    constexpr float PixelsPerUnit = 960.f / (2.f * 15.8f * 0.4663f);
    const engine::Vector3 floorPoint(0.5f, 0.f, 30.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = engine::Resources::Load<engine::GameObject>(std::string("Prefabs/Effects/") + c.name);
        ASSERT_NE(source, nullptr);
        engine::GameObject* made = engine::Instantiate(source.get(), floorPoint, engine::Quaternion(1, 0, 0, 0));
        auto* effect = made->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(effect, nullptr);
        effect->Play();
        // A burst comes at once; the alarm's light glows on for as long as it plays.
        for (int frame = 0; frame < 60 && effect->particleCount() <= 3; ++frame) engine->Tick();
        ASSERT_GT(effect->particleCount(), 3);
        int above = 0;
        for (const engine::Particle& p : effect->particles()) {
            above += p.position.y > floorPoint.y ? 1 : 0;
            EXPECT_GE(p.size * PixelsPerUnit, 12.f) << "a particle is a dot a player sees";
        }
        if (c.spawnedOnTheFloor) EXPECT_EQ(above, effect->particleCount()) << "the burst starts above the floor";
        for (int frame = 0; frame < 5; ++frame) engine->Tick();
        engine::Vector3 low(1e9f), high(-1e9f);
        for (const engine::Particle& p : effect->particles()) {
            low = glm::min(low, p.position);
            high = glm::max(high, p.position);
        }
        EXPECT_GT(glm::length(high - low), 0.25f) << "the burst spreads over more than a particle";
        engine::Destroy(made);
    }
}

} // namespace
