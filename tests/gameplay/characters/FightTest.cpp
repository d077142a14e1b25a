// A crowd of five meets two enemies on the headless engine, every part real: the scan, the
// chase decision, the attack timers, the swing's weapon event, health and death.
//
// Members stand at x = -2..2 facing the enemies; enemy A (6 health) at x = -1.5 and B (100) at
// x = 1.5, two units ahead. Members deal 2 after 0.2 s, then every second; enemies kill a member
// per hit after 0.6 s. Each attacker takes the first character of the level's list of the
// other team that it sees in reach, so all five members take A and kill it at their first
// swing (5 x 2 >= 6); A and B both take M-2, and B then kills the members in list order:
// M-2, M-1, M0, M1, M2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "CharacterRig.h"

using namespace qv;
using namespace qvtest;

namespace {

class Fight : public EngineFixture {};

TEST_F(Fight, FiveMembersMeetTwoEnemies) {
    LevelBase* level = MakeLevel();
    std::vector<CharacterParts> everyone;
    for (int x = -2; x <= 2; ++x)
        everyone.push_back(MakeCharacter(level->transform(),
                                         {.name = "M" + std::to_string(x), .position = {float(x), 0, 0}, .health = 10,
                                          .damage = 2, .fov = 300, .delayMin = 0.2f, .delayMax = 0.2f}));
    for (auto [name, x, health] : {std::tuple{"A", -1.5f, 6.f}, std::tuple{"B", 1.5f, 100.f}})
        everyone.push_back(MakeCharacter(level->transform(),
                                         {.name = name, .enemy = true, .team = CharacterTeam::Enemy,
                                          .position = {x, 0, 2}, .yawDegrees = 180, .health = health, .damage = 10,
                                          .fov = 300, .delayMin = 0.6f, .delayMax = 0.6f}));
    std::vector<std::string> deaths;
    for (CharacterParts& c : everyone)
        c.character->OnCharacterKilled.Subscribe(
            engine::Action<CharacterBase*>([&](CharacterBase* dead) { deaths.push_back(dead->gameObject()->GetName()); }));
    InitializePlaying(level);
    ASSERT_EQ(level->Team(CharacterTeam::Player).size(), 5u);
    ASSERT_EQ(level->Team(CharacterTeam::Enemy).size(), 2u);

    Frames(60 * 6);

    EXPECT_EQ(deaths, (std::vector<std::string>{"A", "M-2", "M-1", "M0", "M1", "M2"}));
    int deadPlayers = 0, deadEnemies = 0;
    for (CharacterParts& c : everyone)
        if (!c.character->IsAlive()) ++(c.character->GetCharacterTeam() == CharacterTeam::Enemy ? deadEnemies : deadPlayers);
    EXPECT_EQ(deadPlayers, 5);
    EXPECT_EQ(deadEnemies, 1);
    const CharacterParts& b = everyone.back();
    EXPECT_LT(b.health->CurrentHealth(), 100.f);
    EXPECT_GT(b.health->CurrentHealth(), 0.f);
    // The survivor has nobody left to fight.
    EXPECT_FALSE(b.attack->IsFoundTarget());
    EXPECT_FALSE(b.attack->HasPendingAttack());

    // Tearing the level down disposes the finished characters again, harmlessly.
    level->Dispose();
    Frames(2);
}

} // namespace

namespace {

// The nastiest endings of a fight: the level torn down inside the first death's event (a
// finish or a rebuild does that), or the killer destroyed by the same event, at once or at the
// end of the frame. Nothing may touch a freed character afterwards.
TEST_F(Fight, TearingDownInsideADeathLeavesNothingRunning) {
    enum class Ending { LevelAtOnce, LevelDeferred, KillerAtOnce, KillerDeferred };
    for (Ending ending : {Ending::LevelAtOnce, Ending::LevelDeferred, Ending::KillerAtOnce, Ending::KillerDeferred}) {
        SCOPED_TRACE(static_cast<int>(ending));
        LevelBase* level = MakeLevel();
        engine::Ref<engine::GameObject> levelObject(level->gameObject());
        std::vector<CharacterParts> everyone;
        for (int x = -1; x <= 1; ++x)
            everyone.push_back(MakeCharacter(level->transform(),
                                             {.name = "M" + std::to_string(x), .position = {float(x), 0, 0}, .health = 10,
                                              .damage = 2, .fov = 300, .delayMin = 0.2f, .delayMax = 0.2f}));
        CharacterParts killer = MakeCharacter(level->transform(),
                                              {.name = "B", .enemy = true, .team = CharacterTeam::Enemy,
                                               .position = {0, 0, 2}, .yawDegrees = 180, .health = 100, .damage = 10,
                                               .fov = 300, .delayMin = 0.3f, .delayMax = 0.3f});
        engine::Ref<engine::GameObject> killerObject(killer.character->gameObject());
        int deaths = 0;
        for (CharacterParts& c : everyone)
            c.character->OnCharacterKilled.Subscribe(engine::Action<CharacterBase*>([&](CharacterBase*) {
                if (deaths++ > 0) return;
                switch (ending) {
                case Ending::LevelAtOnce: levelObject->GetComponent<LevelBase>()->Dispose(); engine::DestroyImmediate(levelObject.Get()); break;
                case Ending::LevelDeferred: levelObject->GetComponent<LevelBase>()->Dispose(); engine::Destroy(levelObject.Get()); break;
                case Ending::KillerAtOnce: engine::DestroyImmediate(killerObject.Get()); break;
                case Ending::KillerDeferred: engine::Destroy(killerObject.Get()); break;
                }
            }));
        InitializePlaying(level);
        Frames(60 * 4);
        EXPECT_EQ(deaths, 1) << "nobody dies after the killer or the level went";
        EXPECT_FALSE(killerObject);
        if (levelObject) {
            levelObject->GetComponent<LevelBase>()->Dispose();
            engine::Destroy(levelObject.Get());
        }
        Frames(2);
    }
}

} // namespace
