// Characters with their real parts in a level run by the headless engine: health, death,
// the attack scan and its timing, the weapon event keys, pick-ups and the trigger relay.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "core/time/LocalStatisticsSaveData.h"
#include "economy/skins/CharacterSkinController.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/DefaultSkinReward.h"
#include "gameplay/characters/collision/AutoTakeComponent.h"
#include "gameplay/characters/collision/TakableObstacle.h"
#include "gameplay/characters/ragdoll/CharacterRagdollManager.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/triggers/TriggerBase.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/device/Vibrator.h"
#include "services/haptics/TapticManager.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/SystemInfo.h"
#include "support/EngineFixture.h"
#include "CharacterRig.h"

using namespace qv;
using namespace qvtest;

namespace {

// Each test starts with an empty current level. Characters are built with Make and come alive when
// the test calls InitializePlaying, so all of them must be made before that call.
class Characters : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A static setting that would carry over into the next test, so it is set here and put
        // back in TearDown.
        LocalStatisticsSaveData::BloodEnabled = true;
        level = MakeLevel();
    }
    void TearDown() override {
        // A test may install a provider that holds its own config object. It is removed before the
        // engine goes down so that no later test looks things up in it.
        ConfigLookup::SetProvider(nullptr);
        LocalStatisticsSaveData::BloodEnabled = true;
        EngineFixture::TearDown();
    }
    CharacterParts Make(CharacterSpec desc) { return MakeCharacter(level->transform(), desc); }

    LevelBase* level = nullptr;
};

// A plain hit with no direction and no body named. Tests that care about the push fill those in
// themselves.
DamageInfo Hit(float damage) {
    DamageInfo info;
    info.Damage = damage;
    info.ForceMultiplier = 1;
    return info;
}

// Start health 10, hits of 4: the health event reports each new value, the third hit kills once,
// and a hit on the dead is refused without an event.
TEST_F(Characters, HealthCountsDownAndKillsOnce) {
    CharacterParts member = Make({});
    InitializePlaying(level);
    std::vector<float> reported;
    int kills = 0;
    member.health->OnHealthChanged.Subscribe(engine::Action<float>([&](float h) { reported.push_back(h); }));
    member.character->OnCharacterKilled.Subscribe(engine::Action<CharacterBase*>([&](CharacterBase*) { ++kills; }));

    // TryDamage does not clamp at zero: 10 goes to 6, 2 and then -2, and the step that crosses
    // zero is the kill. The fourth hit is refused, and both the health and the kill count stay as
    // they were.
    const struct {
        bool accepted;
        float health;
        int kills;
    } steps[] = {{true, 6, 0}, {true, 2, 0}, {true, -2, 1}, {false, -2, 1}};
    for (const auto& step : steps) {
        EXPECT_EQ(member.health->TryDamage(Hit(4)), step.accepted);
        EXPECT_FLOAT_EQ(member.health->CurrentHealth(), step.health);
        EXPECT_EQ(kills, step.kills);
    }
    EXPECT_EQ(reported, (std::vector<float>{6, 2, -2}));
    // The killing hit is recorded with its full 4 although only 2 health was left, unlike Kill and
    // ForceKill, which record what remained.
    EXPECT_FLOAT_EQ(member.health->LastDamageInfo().Damage, 4);
    EXPECT_FALSE(member.character->IsAlive());
}

TEST_F(Characters, KillAndForceKillRecordTheHealthThatWasLeft) {
    CharacterParts a = Make({.name = "A"});
    CharacterParts b = Make({.name = "B"});
    InitializePlaying(level);
    DamageInfo kill = Hit(100);
    kill.ForceDirection = {1, 0, 0};
    // Leaves 7 of 10, so the record after the Kill must read 7 and not the 100 that was asked for.
    // The direction is still taken from the caller's info.
    a.health->TryDamage(Hit(3));
    a.health->Kill(kill);
    EXPECT_FLOAT_EQ(a.health->CurrentHealth(), 0);
    EXPECT_FLOAT_EQ(a.health->LastDamageInfo().Damage, 7);
    EXPECT_EQ(a.health->LastDamageInfo().ForceDirection, engine::Vector3(1, 0, 0));
    // Nothing is passed in, so the whole 10 is recorded, with a zero direction: a forced kill
    // pushes the body nowhere.
    b.health->ForceKill();
    EXPECT_FLOAT_EQ(b.health->LastDamageInfo().Damage, 10);
    EXPECT_EQ(b.health->LastDamageInfo().ForceDirection, engine::Vector3(0));
    EXPECT_FALSE(b.go()->activeSelf());
    // Dead already: neither kills again.
    int events = 0;
    a.health->OnHealthChanged.Subscribe(engine::Action<float>([&](float) { ++events; }));
    a.health->Kill(kill);
    a.health->ForceKill();
    EXPECT_EQ(events, 0);
}

// The ragdoll template: an inactive root with a "Head" bone carrying a body.
CharacterRagdoll* MakeRagdollTemplate() {
    engine::GameObject* root = engine::GameObject::Create("RagdollTemplate");
    auto* ragdoll = root->AddComponent<CharacterRagdoll>();
    auto* rootBody = root->AddComponent<engine::Rigidbody>();
    rootBody->isKinematic = true;
    rootBody->useGravity = false;
    engine::GameObject* head = engine::GameObject::Create("Head");
    head->transform()->SetParent(root->transform(), false);
    // Kinematic in the template, so a bone that later moves freely must have been released by the
    // character's death.
    auto* headBody = head->AddComponent<engine::Rigidbody>();
    headBody->isKinematic = true;
    headBody->useGravity = false;
    ragdoll->_rootRigidbody = rootBody;
    // Called once the child bone is in place and the root body is set, because it collects the
    // bones that are later looked up by name.
    ragdoll->RefreshInfos();
    // The template itself is never meant to be seen or simulated, so a ragdoll found active in the
    // scene is not this object.
    root->SetActive(false);
    return ragdoll;
}

engine::ParticleSystem* MakeBloodTemplate() {
    engine::GameObject* go = engine::GameObject::Create("Blood");
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    // Inactive, so the search in ActiveBlood, which skips inactive objects, cannot count a
    // template as spilled blood.
    go->SetActive(false);
    return particles;
}

// Blood spilled where killed characters leave it: under the kill spawn root.
std::vector<engine::ParticleSystem*> ActiveBlood(const engine::Color& colour) {
    std::vector<engine::ParticleSystem*> found;
    // This root is shared by all characters, so the blood of earlier kills can still be there. The
    // colour picks out the wanted one, and red and green are compared exactly, which calls for a
    // distinct colour per kill.
    engine::Transform* root = CharacterRagdollManager::Instance()->DefaultTransform();
    for (auto* p : root->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false))
        if (p->main.startColor.r == colour.r && p->main.startColor.g == colour.g) found.push_back(p);
    return found;
}

// Death runs in a fixed order inside the damaging call: ragdoll, dispose, killed event, main
// collider off, blood (when on), state Killed, hidden. The blood stays in the level.
TEST_F(Characters, DeathOrderWithBloodOnAndOff) {
    // Two full rounds, each with its own templates, character and level, as a killed character
    // cannot be used again.
    for (bool blood : {true, false}) {
        SCOPED_TRACE(blood);
        LocalStatisticsSaveData::BloodEnabled = blood;
        CharacterRagdoll* ragdollTemplate = MakeRagdollTemplate();
        engine::ParticleSystem* bloodTemplate = MakeBloodTemplate();
        CharacterParts member = Make({.name = blood ? "Bleeder" : "Dry"});
        member.ragdoll->_ragdoll = ragdollTemplate;
        auto* killEffect = member.go()->AddComponent<EffectSpawner>();
        killEffect->Info.SourceEffect = bloodTemplate;
        member.character->_killEffect = killEffect;
        // A different red in each round: blood left from the first round would otherwise be
        // counted in the second, where none is expected.
        const engine::Color red(blood ? 0.8f : 0.7f, 0.1f, 0.1f);
        member.character->_killEffectColor = red;
        LevelBase* ownLevel = level;
        InitializePlaying(ownLevel);

        // The values are copied inside the killed event, because by the time TryDamage returns the
        // character is already hidden and in its last state. The defaults are chosen so that an
        // event that never came fails the checks.
        struct AtKill {
            bool ragdoll = false, disposed = false, colliderOn = false, active = false;
            CharacterState state = CharacterState::None;
        } atKill;
        member.character->OnCharacterKilled.Subscribe(engine::Action<CharacterBase*>([&](CharacterBase* c) {
            atKill.ragdoll = member.ragdoll->CurrentRagdoll() != nullptr;
            atKill.disposed = c->IsDisposed();
            atKill.colliderOn = member.mainCollider->enabled();
            atKill.active = c->gameObject()->activeSelf();
            atKill.state = c->CurrentCharacterState();
        }));
        DamageInfo hit = Hit(20);
        hit.ForceDirection = {0, 0, 1};
        // No frame runs between this call and the checks, so the whole sequence has to finish
        // inside it.
        member.health->TryDamage(hit);

        EXPECT_TRUE(atKill.ragdoll);
        EXPECT_TRUE(atKill.disposed);
        // True here and false after the call: that pair shows that listeners run before the
        // collider goes off. The active flag and the state work the same way.
        EXPECT_TRUE(atKill.colliderOn);
        EXPECT_TRUE(atKill.active);
        EXPECT_EQ(atKill.state, CharacterState::Idle);
        EXPECT_FALSE(member.mainCollider->enabled());
        EXPECT_EQ(member.character->CurrentCharacterState(), CharacterState::Killed);
        EXPECT_FALSE(member.go()->activeSelf());
        ASSERT_NE(member.ragdoll->CurrentRagdoll(), nullptr);
        // The ragdoll is visible although its character is hidden, so it cannot be hanging under
        // the character's object.
        EXPECT_TRUE(member.ragdoll->CurrentRagdoll()->gameObject()->activeInHierarchy());

        const auto spilled = ActiveBlood(red);
        EXPECT_EQ(spilled.size(), blood ? 1u : 0u);
        for (engine::ParticleSystem* p : spilled) EXPECT_TRUE(p->gameObject()->activeInHierarchy());
        // The level collected the ragdoll; a second dispose at teardown is harmless.
        EXPECT_EQ(ownLevel->CharacterRagdolls().size(), 1u);
        member.character->Dispose();
        ownLevel->Dispose();
        // The old level is disposed, destroyed and given a frame to go before a new one becomes
        // current, so the next round's team lists hold only its own characters.
        engine::Destroy(ownLevel->gameObject());
        Frames(1);
        level = MakeLevel();
    }
}

// The killing hit pushes the ragdoll bone named like the body that was hit, by
// Damage x ForceMultiplier along ForceDirection; a re-pooled ragdoll starts at rest.
TEST_F(Characters, RagdollTakesThePoseAndTheImpulseAndReturnsAtRest) {
    CharacterRagdoll* ragdollTemplate = MakeRagdollTemplate();
    CharacterParts member = Make({.name = "Victim", .position = {3, 0, 4}});
    member.ragdoll->_ragdoll = ragdollTemplate;
    // The rig already has a part named "Head" at height 1.6, but without a body. This one at 1.7
    // has a body, and it is the one whose pose the bone is expected to take.
    engine::GameObject* head = engine::GameObject::Create("Head");
    head->transform()->SetParent(member.go()->transform(), false);
    head->transform()->SetLocalPosition({0, 1.7f, 0});
    auto* headBody = head->AddComponent<engine::Rigidbody>();
    headBody->isKinematic = true;
    InitializePlaying(level);

    DamageInfo hit = Hit(20);
    // The push is 20 x 0.5 = 10 along +x. The body named below is matched to the bone through its
    // object's name.
    hit.ForceMultiplier = 0.5f;
    hit.ForceDirection = {1, 0, 0};
    hit.DamagedRigidbody = headBody;
    member.health->TryDamage(hit);
    CharacterRagdoll* ragdoll = member.ragdoll->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    engine::Rigidbody* bone = nullptr;
    for (const auto& info : ragdoll->TransformInfos())
        if (info.Name == "Head") bone = info.Rigidbody.Get();
    ASSERT_NE(bone, nullptr);
    // Released from its kinematic state, as a kinematic body would ignore the impulse.
    EXPECT_FALSE(bone->isKinematic);
    // The character stands at (3, 0, 4) and its head 1.7 above that. This is read before any
    // frame, so it shows the copied pose and no movement.
    EXPECT_NEAR(glm::length(bone->position() - engine::Vector3(3, 1.7f, 4)), 0, 1e-4);
    // One frame of simulation is needed before the impulse shows as velocity.
    Frames(1);
    EXPECT_GT(bone->velocity().x, 0.f);
    EXPECT_NEAR(bone->velocity().z, 0.f, 1e-3);

    // A pooled ragdoll is used again for another character. Any velocity, free body or
    // interpolation left on it would show up in that character's death.
    ragdoll->ReturnToPool();
    EXPECT_TRUE(bone->isKinematic);
    EXPECT_EQ(bone->velocity(), engine::Vector3(0));
    EXPECT_EQ(bone->interpolation, engine::RigidbodyInterpolation::None);
}

TEST_F(Characters, MissingRagdollTemplateIsLoggedAndTheCharacterStillDies) {
    CharacterParts member = Make({});
    InitializePlaying(level);
    // The capture starts after the level's start, so only a message from the death itself is
    // counted.
    engine::LogCapture log;
    // The rig gives no ragdoll template by default, which is the case wanted here. The death must
    // go on to hide the character all the same.
    member.health->ForceKill();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Can't find ragdoll"), 1);
    EXPECT_FALSE(member.go()->activeSelf());
    EXPECT_EQ(member.ragdoll->CurrentRagdoll(), nullptr);
}

// A member facing +z and an enemy at a given angle off that heading and distance: the enemy is
// taken only inside half the view angle and strictly inside the reach.
TEST_F(Characters, TheConeAndTheReachDecideTheTarget) {
    // A view of 90 degrees allows less than 45 to each side, so 44 is taken and 45 is not. In the
    // same way a reach of 10 takes 9.99 but not 10. The -44 case shows that the side does not
    // matter.
    const struct {
        float angleDegrees;
        float distance;
        bool taken;
    } cases[] = {{0, 5, true}, {44, 5, true}, {45, 5, false}, {-44, 5, true}, {0, 9.99f, true}, {0, 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angleDegrees << " deg at " << c.distance);
        const float radians = glm::radians(c.angleDegrees);
        // The small arrival distance on both keeps them out of contact, so only the scan is
        // tested. The enemy has no reach and does not scan back.
        CharacterParts member = Make({.name = "Looker", .reach = 10, .fov = 90, .arrival = 0.1f});
        // The angle is measured from +z towards +x, hence sine for x and cosine for z: 44 degrees
        // at 5 gives about (3.47, 0, 3.60).
        CharacterParts enemy = Make({.name = "Target", .enemy = true, .team = CharacterTeam::Enemy,
                                     .position = {std::sin(radians) * c.distance, 0, std::cos(radians) * c.distance},
                                     .yawDegrees = 180, .reach = 0, .arrival = 0.1f});
        InitializePlaying(level);
        // The scan runs with the frames, so one has to pass before a target can be there.
        Frames(1);
        EXPECT_EQ(member.attack->TargetCharacter() == enemy.character, c.taken);
        EXPECT_EQ(member.attack->IsFoundTarget(), c.taken);
        level->Dispose();
        engine::Destroy(level->gameObject());
        Frames(1);
        // Every case gets an empty level; an enemy left from the previous one could be taken
        // instead.
        level = MakeLevel();
    }
}

// The first enemy of the level's list in view becomes the target, even with another one
// nearer; a further enemy that passes the check in the same scan still stops the mover and
// starts the attack timer when it stands in contact. A neutral never scans.
TEST_F(Characters, TheFirstEnemyOfTheListIsTakenAndANearerOneInContactStartsTheTimer) {
    // Built first and therefore first in the enemy list. The assertion after the start checks
    // this, since the test means nothing with the order reversed.
    CharacterParts far = Make({.name = "Far", .enemy = true, .team = CharacterTeam::Enemy, .position = {0, 0, 8},
                               .yawDegrees = 180, .reach = 0, .arrival = 1});
    // About 1.6 away and 18 degrees off the heading, so it is well inside the view of 60 degrees
    // to each side and much nearer than Far at 8.
    CharacterParts near = Make({.name = "Near", .enemy = true, .team = CharacterTeam::Enemy, .position = {0.5f, 0, 1.5f},
                                .yawDegrees = 180, .reach = 0, .arrival = 1});
    CharacterParts member = Make({.name = "Member", .reach = 10, .fov = 120, .arrival = 1});
    CharacterParts neutral = Make({.name = "Neutral", .team = CharacterTeam::None, .reach = 10, .fov = 120});
    InitializePlaying(level);
    ASSERT_EQ(level->Team(CharacterTeam::Enemy).front(), far.character);
    Frames(1);
    EXPECT_EQ(member.attack->TargetCharacter(), far.character);
    EXPECT_EQ(member.mover->Target(), far.character->GetMoveTargetInfo()) << "the chase goes after the first one";
    // Far is out of contact at 8, so a pending attack can only come from Near. Target and timer
    // may thus stem from two different enemies.
    EXPECT_TRUE(member.attack->HasPendingAttack()) << "the nearer one in contact started the timer";
    EXPECT_EQ(neutral.attack->TargetCharacter(), nullptr);
    // The team to attack follows from the character's own team, and a neutral has none, so its
    // scan finds nobody.
    EXPECT_EQ(neutral.attack->EnemyTeam(), CharacterTeam::None);
    // Recruited: the neutral scans for enemies from now on.
    neutral.character->SetCharacterTeam(CharacterTeam::Player);
    Frames(1);
    // The team change takes effect at the next scan without the character being initialised again.
    EXPECT_EQ(neutral.attack->TargetCharacter(), far.character);
    (void)near;
}

// In contact range the first hit lands after the drawn delay (plus the swing's lead-in), then one
// every interval; each removes the start record's damage. The target's death ends the attack
// and the attacker goes back to the move target it had before.
TEST_F(Characters, FirstHitAfterTheDelayThenEveryInterval) {
    // Damage 1 against health 4 makes exactly four hits, enough to measure three intervals. The
    // animator is on, so the clip's own events deal them.
    CharacterParts member = Make({.name = "Member", .damage = 1, .reach = 10, .delayMin = 0.3f, .delayMax = 0.4f,
                                  .interval = 1});
    CharacterParts enemy = Make({.name = "Enemy", .enemy = true, .team = CharacterTeam::Enemy, .position = {0, 0, 2},
                                 .yawDegrees = 180, .health = 4, .reach = 0});
    auto before = std::make_shared<MoveTargetInfo>();
    InitializePlaying(level);
    // Set before the first frame, hence before any scan, so this is the target the attacker has to
    // remember and return to.
    member.mover->SetTarget(before);
    std::vector<float> hits;
    // Each health change stands for one hit, and its time is noted as it lands.
    enemy.health->OnHealthChanged.Subscribe(
        engine::Action<float>([&](float) { hits.push_back(static_cast<float>(engine::Time::time())); }));
    const float start = static_cast<float>(engine::Time::time());
    // Stops at the fourth hit, which comes after about 3.5 s. The limit of 300 frames, 5 s, keeps
    // a broken attack from running on for ever.
    for (int i = 0; i < 60 * 5 && hits.size() < 4; ++i) Frames(1);

    ASSERT_EQ(hits.size(), 4u);
    const float first = hits[0] - start;
    // The earliest possible hit is the shortest delay plus the clip's "Hit" at 0.05 s, so 0.35.
    // The latest is 0.45 plus three frames, since timer and clip only advance by whole frames.
    EXPECT_GE(first, 0.3f + 0.05f - 1e-3f);
    EXPECT_LE(first, 0.4f + 0.05f + 3.f / 60);
    // Hits fall on frames too, so each interval may be off by up to two of them.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 1.f, 2.f / 60);
    // The loop ended in the frame of the killing hit, so these checks show that the attacker lets
    // go at once, without another scan.
    EXPECT_FALSE(enemy.character->IsAlive());
    EXPECT_FALSE(member.attack->IsFoundTarget());
    EXPECT_FALSE(member.attack->HasPendingAttack());
    EXPECT_EQ(member.mover->Target(), before);
    EXPECT_EQ(member.character->CurrentCharacterState(), CharacterState::Idle);
}

// The weapon event keys: an active key deals the hit, an inactive one ends the swing, another
// key changes nothing.
TEST_F(Characters, WeaponEventKeys) {
    // No animator, so only the test sends keys, and an interval of 50 s keeps a second attack from
    // starting in between.
    CharacterParts member = Make({.name = "Member", .damage = 2, .reach = 10, .delayMin = 0.1f, .delayMax = 0.1f,
                                  .interval = 50, .withAnimator = false});
    CharacterParts enemy = Make({.name = "Enemy", .enemy = true, .team = CharacterTeam::Enemy, .position = {0, 0, 2},
                                 .yawDegrees = 180, .health = 10, .reach = 0, .withAnimator = false});
    // The rig adds this handler only along with the animator, so here it is added and wired by
    // hand with the same two keys.
    auto* events = member.go()->AddComponent<AnimationWeaponEventHandler>();
    events->_autoDamageController = member.attack;
    events->_eventInfos = {{"Hit", true}, {"End", false}};
    InitializePlaying(level);
    // 20 frames are about 0.33 s, well past the fixed delay of 0.1, so the swing has begun.
    // Nothing has dealt its damage yet.
    Frames(20);
    ASSERT_EQ(member.attack->TargetCharacter(), enemy.character);
    ASSERT_TRUE(member.attack->IsAttack());
    EXPECT_EQ(member.character->CurrentCharacterState(), CharacterState::Attack);

    // Health starts at 10 and each "Hit" takes 2. The last row shows that ending the swing does
    // not drop the target: a late "Hit" still brings 8 down to 6, but does not start the swing
    // again.
    const struct {
        const char* key;
        float health;
        bool attacking;
    } cases[] = {{"Hit", 8, true}, {"Other", 8, true}, {"End", 8, false}, {"Hit", 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        events->OnEvent(c.key);
        EXPECT_FLOAT_EQ(enemy.health->CurrentHealth(), c.health);
        EXPECT_EQ(member.attack->IsAttack(), c.attacking);
    }
    // The push points from the attacker towards the target, here along +z, and has length one. How
    // hard it is comes from the damage and its multiplier.
    EXPECT_NEAR(glm::length(enemy.health->LastDamageInfo().ForceDirection - engine::Vector3(0, 0, 1)), 0, 1e-5);
    EXPECT_EQ(enemy.health->LastDamageInfo().DamagedRigidbody.Get(), enemy.character->RootRigidbody());
}

// An attack that stops (its target died) leaves the swing under way: no new attack starts on
// the next target until the swing's "End" has come.
TEST_F(Characters, AStoppedAttackWaitsForTheSwingsEndBeforeTheNextOne) {
    CharacterParts member = Make({.name = "Member", .reach = 10, .delayMin = 0.1f, .delayMax = 0.1f, .interval = 50,
                                  .withAnimator = false});
    // Built before Second, so it comes first in the list and is taken first although both are in
    // view.
    CharacterParts first = Make({.name = "First", .enemy = true, .team = CharacterTeam::Enemy, .position = {0, 0, 2},
                                 .yawDegrees = 180, .reach = 0, .withAnimator = false});
    CharacterParts second = Make({.name = "Second", .enemy = true, .team = CharacterTeam::Enemy,
                                  .position = {0.5f, 0, 2}, .yawDegrees = 180, .reach = 0, .withAnimator = false});
    auto* events = member.go()->AddComponent<AnimationWeaponEventHandler>();
    events->_autoDamageController = member.attack;
    events->_eventInfos = {{"Hit", true}, {"End", false}};
    InitializePlaying(level);
    // Past the 0.1 s delay, so the swing is under way. With no animator nothing ends it until the
    // test sends "End".
    Frames(20);
    ASSERT_EQ(member.attack->TargetCharacter(), first.character);
    ASSERT_TRUE(member.attack->IsAttack());

    // The attacker loses its target in the middle of the swing. The swing flag must outlast the
    // target, or a new attack could start over a swing still playing.
    first.health->ForceKill();
    EXPECT_TRUE(member.attack->IsAttack()) << "the swing is still under way";
    Frames(2);
    // The scan goes on during the swing: the new target is chosen right away and only the attack
    // itself is held back.
    EXPECT_EQ(member.attack->TargetCharacter(), second.character);
    EXPECT_FALSE(member.attack->HasPendingAttack()) << "no new attack before the swing's end";
    // Frees the attacker, and the next frame's scan starts the timer on Second.
    events->OnEvent("End");
    Frames(1);
    EXPECT_TRUE(member.attack->HasPendingAttack());
}

} // namespace

namespace {

// A Player-team member wears the family's used skin from Initialize and follows its changes;
// switching back to the default skin puts the character's own default skin on again.
TEST_F(Characters, PlayerMembersWearTheUsedSkin) {
    // Makes a reward whose skin differs from the others by its id only, which is enough to tell
    // them apart here.
    auto skin = [](const char* id) {
        auto reward = engine::ScriptableObject::CreateInstance<DefaultSkinReward>();
        reward->_skin.SkinId = id;
        return reward;
    };
    auto config = engine::ScriptableObject::CreateInstance<SkinsResourcesConfig>();
    auto plain = skin("plain"), bought = skin("bought");
    // The default skin is in both lists, so it can be picked by its id later like the bought one.
    config->DefaultSkins = {plain};
    config->AvailableSkins = {plain, bought};
    DefaultSkinResourceHandler* handler = DefaultSkinResourceHandler::Instance();
    // The config has to be set before Use, which is given only an id. Choosing the skin before the
    // characters start shows that they read the current choice and do not just wait for a change.
    handler->SetConfig(config);
    handler->Use("bought");

    CharacterParts member = Make({.name = "M"});
    CharacterParts enemy = Make({.name = "E", .enemy = true, .team = CharacterTeam::Enemy});
    // The rig adds no skin controller, so both characters get one here, wired before the level
    // starts. Both have the same default skin, so only their team makes the difference.
    auto* skins = member.go()->AddComponent<CharacterSkinController>();
    member.character->_characterSkinController = skins;
    member.character->_defaultSkin = plain;
    auto* enemySkins = enemy.go()->AddComponent<CharacterSkinController>();
    enemy.character->_characterSkinController = enemySkins;
    enemy.character->_defaultSkin = plain;
    InitializePlaying(level);
    EXPECT_EQ(skins->CurrentSkinInfo(), bought->SkinInfo());
    EXPECT_EQ(member.character->UsedSkinReward(), bought);
    // An enemy keeps its own default and ignores the skin the player uses.
    EXPECT_EQ(enemySkins->CurrentSkinInfo(), plain->SkinInfo());

    // The change reaches the member within the call; no frame runs before the check.
    handler->Use("plain");
    EXPECT_EQ(skins->CurrentSkinInfo(), plain->SkinInfo());
    handler->Use("bought");
    EXPECT_EQ(skins->CurrentSkinInfo(), bought->SkinInfo());
    // Disposed characters stop following.
    member.character->Dispose();
    // The member was last dressed in "bought" and must stay so. Had it still been listening, it
    // would have changed to "plain".
    handler->Use("plain");
    EXPECT_EQ(skins->CurrentSkinInfo(), bought->SkinInfo());
    EXPECT_EQ(enemySkins->CurrentSkinInfo(), plain->SkinInfo());
}

// The record a revive rebuilds a character from, applied to a fresh character.
TEST_F(Characters, CheckpointRecordRoundTrip) {
    // All values differ from the rig's defaults and from those of the fresh character below, so a
    // field that was not carried over shows up.
    CharacterParts big = Make({.name = "Big", .position = {1, 0, 2}, .yawDegrees = 90, .health = 30, .damage = 7,
                               .reach = 6, .fov = 70});
    big.character->_isBigCharacter = true;
    InitializePlaying(level);
    // Brings the current health to 25. The record must still hold the start health of 30, so a
    // revived character comes back with full health.
    big.health->TryDamage(Hit(5));
    auto record = std::dynamic_pointer_cast<CharacterCheckpointData>(big.character->GetCheckpointData());
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->IsBigCharacter);
    EXPECT_TRUE(record->IsAlive);
    EXPECT_EQ(record->Team, CharacterTeam::Player);
    EXPECT_EQ(record->TargetCharacter.Get(), big.character);
    EXPECT_FLOAT_EQ(record->StartHealth, 30);
    EXPECT_FLOAT_EQ(record->StartDamageInfo.Damage, 7);
    EXPECT_FLOAT_EQ(record->DistanceToAttack, 6);
    EXPECT_FLOAT_EQ(record->FovAngle, 70);
    EXPECT_EQ(record->Parent.Get(), level->transform());
    // The text begins with the position, two decimals to each number; those are exactly its first
    // 18 characters.
    EXPECT_EQ(record->ToString().substr(0, 18), "(1.00, 0.00, 2.00)");

    // Made without a parent and never initialised with the level, so its place under the level can
    // only come from the record.
    CharacterParts fresh = MakeCharacter(nullptr, {.name = "Fresh", .health = 1, .damage = 1, .reach = 1, .fov = 10});
    fresh.character->ApplyCheckpointData(*record);
    EXPECT_EQ(fresh.go()->transform()->parent(), level->transform());
    EXPECT_NEAR(glm::length(fresh.go()->transform()->position() - engine::Vector3(1, 0, 2)), 0, 1e-5);
    EXPECT_FLOAT_EQ(fresh.health->StartHealth(), 30);
    EXPECT_FLOAT_EQ(fresh.weapons->StartDamageInfo().Damage, 7);
    EXPECT_FLOAT_EQ(fresh.attack->DistanceToAttack(), 6);
    EXPECT_FLOAT_EQ(fresh.attack->FovAngle(), 70);
}

// Two members finishing within the throttle's lock play one haptic impact; both are reported.
TEST_F(Characters, FinishingHidesAndThrottlesTheHaptic) {
    auto taptic = engine::ScriptableObject::CreateInstance<TapticSettings>();
    taptic->_finishCharacter = ImpactFeedback::Heavy;
    // Answers for this one settings type and gives null for any other. The lambda holds the
    // object, which lives until TearDown takes the provider away.
    ConfigLookup::SetProvider([taptic](std::type_index type, const std::string&) {
        return type == typeid(TapticSettings) ? taptic : nullptr;
    });
    CharacterParts a = Make({.name = "A"});
    CharacterParts b = Make({.name = "B", .position = {2, 0, 0}});
    for (CharacterParts* c : {&a, &b}) {
        engine::GameObject* visual = engine::GameObject::Create("Visual");
        visual->transform()->SetParent(c->go()->transform(), false);
        // The part to hide is a child of its own, so the check can tell hiding the looks from
        // switching off the whole character.
        c->character->_hideRootTarget = visual;
    }
    InitializePlaying(level);
    int finished = 0;
    for (CharacterParts* c : {&a, &b})
        c->character->OnCharacterFinished.Subscribe(engine::Action<CharacterBase*>([&](CharacterBase*) { ++finished; }));
    // The system name is shared by the whole process, so it is kept here and put back once the
    // impacts are counted.
    const std::string desktop = engine::SystemInfo::operatingSystem();
    engine::SystemInfo::SetOperatingSystem("Android OS 13 / API-33");
    TapticManager::Instance(); // loads its saved switch first
    // Set after the manager exists, because loading its saved state would overwrite the switch.
    TapticManagerSaveData::IsEnabled = true;
    // Clears requests made earlier, so the count below belongs to the two finishes alone.
    engine::Vibrator::Reset();
    // Both finish with no frame in between, so the second falls within the lock left by the first.
    a.character->FinishCharacter();
    b.character->FinishCharacter();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(engine::Vibrator::Requests().size(), 1u);
    engine::SystemInfo::SetOperatingSystem(desktop);
    EXPECT_FALSE(a.character->_hideRootTarget->activeSelf());
    EXPECT_TRUE(a.character->IsDisposed());
    // A finished character must not go on fighting, so its attack is switched off along with the
    // dispose.
    EXPECT_FALSE(a.attack->enabled());
}

} // namespace
