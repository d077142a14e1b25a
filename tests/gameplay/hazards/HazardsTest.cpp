// The traps of a level built in code: the kill zone's cycle and its switch-off pad, the touch
// plate, the mine, and the force a kill zone gives its victim. Characters reach the traps through
// the physics server and their collision hub.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/characters/HealthComponent.h"
#include "gameplay/hazards/DamageTrigger.h"
#include "gameplay/hazards/DeactivateObstacle.h"
#include "gameplay/hazards/Mine.h"
#include "gameplay/hazards/ObstacleTriggerActivator.h"
#include "gameplay/props/BreakableObject.h"
#include "gameplay/triggers/TrapLevelFixture.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace qv;
using engine::Vector3;

namespace {

// Each test places its characters and traps first and then starts the level, since the traps take
// their starting state from fields set before that.
class HazardsTest : public qvtest::TrapLevelFixture {
protected:
    void StartLevel() {
        // Initialization has to come before the start, because the cycles begin with the level.
        l.Initialize();
        l.manager->StartLevel();
    }
    // Both parts must agree. An active flag with a disabled collider would touch nobody, and an
    // enabled collider on an inactive trap would still report contacts.
    bool IsOn(DamageTrigger* trap) const { return trap->IsActive() && trap->TriggerCollider()->enabled(); }
};

// Scene state off, delay 2: on when the level starts, off at 2 s, on at 4 s, and so on.
TEST_F(HazardsTest, ACyclingTrapFlipsAtTheStartAndEveryDelayUntilTheLevelIsDisposed) {
    // Waits ten units away, so that the cycle can be observed before anyone touches the trap.
    auto member = Character("M", {0, 0, -10});
    auto* saw = Volume<DamageTrigger>("Saw", {0, 1, 0});
    saw->_switchingDelay = 2;
    auto* blade = engine::GameObject::Create("Blade");
    saw->_swichableObject = blade;
    StartLevel();
    Frames(1);
    struct Step {
        float until;
        bool on;
    };
    // One frame has already run, and counting it keeps the sample times below from drifting late.
    float now = 1.f / 60.f;
    // Each sample lies 0.1 s before a flip: on until 2 s, off until 4, on until 6, off until 8.
    for (const Step& step : std::vector<Step>{{1.9f, true}, {3.9f, false}, {5.9f, true}, {7.9f, false}}) {
        Seconds(step.until - now);
        now = step.until;
        EXPECT_EQ(IsOn(saw), step.on) << "at " << now << " s";
        EXPECT_EQ(blade->activeSelf(), step.on) << "at " << now << " s";
    }
    Seconds(0.2f); // 8.1 s: on again
    ASSERT_TRUE(IsOn(saw));
    MoveTo(member, {0, 0, 0});
    EXPECT_FALSE(member.character->IsAlive()) << "a living character touching the trap dies";

    // Disposed while the trap is on. The three seconds that follow exceed the delay of 2, so a
    // cycle still running would have switched it off.
    l.level->Dispose();
    EXPECT_FALSE(saw->HasPendingToggle()) << "the level's disposal stops the cycle";
    Seconds(3);
    EXPECT_TRUE(IsOn(saw));
}

TEST_F(HazardsTest, ASwitchOffPadStopsACyclingTrapOnlyUntilItsNextToggle) {
    auto member = Character("M", {0, 0, -10});
    // Placed far from the pad, so the member touches the pad and never the laser.
    auto* laser = Volume<DamageTrigger>("Laser", {0, 1, 20});
    laser->_switchingDelay = 2;
    auto* pad = Volume<DeactivateObstacle>("Pad", {0, 1, 0});
    pad->_obstacle = laser;
    StartLevel();
    Seconds(0.5f);
    ASSERT_TRUE(IsOn(laser));
    MoveTo(member, {0, 0, 0});
    EXPECT_FALSE(IsOn(laser));
    // The flip due at 2 s reverses the current state. The pad has already switched the laser off,
    // so this flip turns it on, where an undisturbed cycle would be off by now.
    Seconds(2.1f);
    EXPECT_TRUE(IsOn(laser)) << "the cycle goes on";
}

// An active time of 0 means that the trap stays on for good and no switch-off is scheduled.
struct PlateCase {
    float activeTime;
    bool onAfterFourSeconds;
};

class TouchPlate : public HazardsTest, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(TouchPlate, SwitchesItsTrapOnForItsActiveTimeAndIgnoresContactsMeanwhile) {
    const PlateCase c = GetParam();
    auto a = Character("A", {0, 0, -10});
    auto b = Character("B", {3, 0, -10});
    auto* trap = Volume<DamageTrigger>("Glove", {0, 1, 20});
    // Six units wide, from x = -3 to 3, so that both characters can stand on it at once, at 0 and
    // at 2.
    auto* plate = Volume<ObstacleTriggerActivator>("Plate", {0, 1, 0}, {6, 2, 2});
    plate->_damageTrigger = trap;
    plate->_activeTime = c.activeTime;
    StartLevel();
    Frames(1);
    EXPECT_FALSE(IsOn(trap)) << "the driven trap starts off";

    MoveTo(a, {0, 0, 0});
    EXPECT_TRUE(IsOn(trap));
    EXPECT_EQ(plate->HasPendingSwitchOff(), c.activeTime > 0);
    Seconds(1);
    MoveTo(b, {2, 0, 0});
    EXPECT_EQ(plate->HasPendingSwitchOff(), c.activeTime > 0) << "a contact while on changes nothing";
    // About four seconds after the first contact, which is past the active time of 3.
    Seconds(3);
    EXPECT_EQ(IsOn(trap), c.onAfterFourSeconds);
    EXPECT_FALSE(plate->HasPendingSwitchOff()) << "the plate may fire again";
    if (c.activeTime > 0) {
        // Stepping off and on again makes a new contact; standing still on the plate would not
        // fire it a second time.
        MoveTo(a, {0, 0, -10});
        MoveTo(a, {0, 0, 0});
        EXPECT_TRUE(IsOn(trap)) << "fired again after its time";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchPlate, ::testing::Values(PlateCase{3, false}, PlateCase{0, true}),
                         [](const auto& info) { return info.param.activeTime > 0 ? "ThreeSeconds" : "ForGood"; });

TEST_F(HazardsTest, AMineHurtsOnlyThoseStillInsideAndBreaksThePropsThatCameIn) {
    auto stays = Character("Stays", {0, 0, -10});
    auto leaves = Character("Leaves", {2, 0, -10});
    // Set before the level starts, so that the character begins with 10 health and the mine's 4
    // damage leaves 6.
    stays.health->_startHealth = 10;
    auto* mine = Volume<Mine>("Mine", {0, 1, 0}, {4, 2, 4});
    mine->_explosionDelay = 0.5f;
    mine->_damageInfo.Damage = 4;
    auto* armedZone = engine::GameObject::Create("Armed");
    auto* idleZone = engine::GameObject::Create("Idle");
    mine->_activateZone = armedZone;
    mine->_deactivateZone = idleZone;

    // A crate on the Default layer with its own body, inside the mine's volume.
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->transform()->SetPosition({-1.5f, 1, 0});
    crate->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* crateBody = crate->AddComponent<engine::Rigidbody>();
    // Kinematic, so gravity does not pull the crate out of the volume before the mine goes off.
    crateBody->isKinematic = true;
    auto* breakable = crate->AddComponent<BreakableObject>();
    StartLevel();
    Frames(2);
    EXPECT_FALSE(armedZone->activeSelf());
    EXPECT_TRUE(idleZone->activeSelf());
    // The crate is registered as soon as the level runs but does not arm the mine: the idle zone
    // is still showing. Only a character's entry arms it.
    ASSERT_EQ(mine->TriggeredBreakables().size(), 1u);

    MoveTo(stays, {0, 0, 0});
    EXPECT_TRUE(mine->IsArmed());
    EXPECT_TRUE(armedZone->activeSelf());
    EXPECT_FALSE(idleZone->activeSelf());
    // First well inside the volume, which reaches 2 units to each side, and then far outside it,
    // so the mine has to forget someone it had recorded.
    MoveTo(leaves, {1, 0, 1});
    MoveTo(leaves, {30, 0, 0});
    EXPECT_EQ(mine->TriggeredCharacters().size(), 1u);

    // Longer than the delay of 0.5 s, so the explosion has happened by the checks.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(stays.health->CurrentHealth(), 6);
    EXPECT_FLOAT_EQ(leaves.health->CurrentHealth(), leaves.health->StartHealth()) << "a leaver is spared";
    const DamageInfo& hit = stays.health->LastDamageInfo();
    // The victim and the mine share x = 0, so the push has no sideways part.
    EXPECT_NEAR(hit.ForceDirection.x, 0.f, 1e-4f);
    EXPECT_TRUE(breakable->IsTriggered()) << "the prop inside was broken";
    Frames(2);
    EXPECT_FALSE(mine->gameObject()->activeSelf()) << "gone one frame after the explosion";
}

// The first victim's death rebuilds the level inside the explosion's loop (its handler disposes
// and destroys the level, as a rebuild does): the mine walks on over its copy safely.
TEST_F(HazardsTest, AMineSurvivesAVictimWhoseDeathDestroysTheLevel) {
    auto first = Character("First", {0, 0, -10});
    auto second = Character("Second", {0.5f, 0, -10});
    // One health against 5 damage makes the hit deadly, so the killed event fires while the mine
    // is still going through its victims.
    first.health->_startHealth = 1;
    second.health->_startHealth = 1;
    auto* mine = Volume<Mine>("Mine", {0, 1, 0}, {4, 2, 4});
    mine->_explosionDelay = 0.3f;
    mine->_damageInfo.Damage = 5;
    StartLevel();
    MoveTo(first, {0, 0, 0});
    MoveTo(second, {0.5f, 0, 0});
    // This reference becomes empty once the object is destroyed, which guards the plain level
    // pointer in the handler and serves as the final check.
    engine::Ref<engine::GameObject> levelObject(l.level->gameObject());
    LevelBase* level = l.level;
    first.character->OnCharacterKilled.Subscribe([levelObject, level](CharacterBase*) {
        if (!levelObject) return;
        level->Dispose();
        // Disposal takes effect at once, while the object itself goes later, so the mine's loop
        // goes on over a level that is already disposed.
        engine::Destroy(levelObject.Get());
    });
    Seconds(0.5f);
    EXPECT_FALSE(levelObject) << "the level went";
}

struct ForceCase {
    bool useDamagedRigidbody;
    Vector3 expected;
};

// Runs the same hit with both settings, so the direction of the force is the only thing that may
// differ.
class GloveForce : public HazardsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(GloveForce, PushesAlongTheGloveOrTheRecordsOwnDirection) {
    const ForceCase c = GetParam();
    auto member = Character("M", {0, 0, -10});
    auto* glove = Volume<BoxingGlove>("Glove", {0, 1, 0});
    glove->transform()->SetEulerAngles({0, 90, 0}); // forward is +x
    // The forward direction (1, 0, 0) times 10 gives the expected (10, 0, 0).
    glove->_force = 10;
    glove->_isActive = true;
    // Points along z, at a right angle to the glove, so the result shows which of the two
    // directions was used. It arrives as (0, 0, 3), not scaled by the force of 10.
    glove->_damageInfo.ForceDirection = {0, 0, 3};
    glove->_useDamagedRigidbody = c.useDamagedRigidbody;
    StartLevel();
    MoveTo(member, {0, 0, 0});
    ASSERT_FALSE(member.character->IsAlive());
    const DamageInfo& hit = member.health->LastDamageInfo();
    EXPECT_NEAR(hit.ForceDirection.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(hit.ForceDirection.z, c.expected.z, 1e-4f);
    // The victim's root body is recorded in both cases, whichever direction was chosen.
    EXPECT_EQ(hit.DamagedRigidbody.Get(), member.character->RootRigidbody());
}

INSTANTIATE_TEST_SUITE_P(Cases, GloveForce,
                         ::testing::Values(ForceCase{false, {10, 0, 0}}, ForceCase{true, {0, 0, 3}}),
                         [](const auto& info) { return info.param.useDamagedRigidbody ? "RecordsOwn" : "GlovesForward"; });

} // namespace
