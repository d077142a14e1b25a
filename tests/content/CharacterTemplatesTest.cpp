// The pack's character templates as a level uses them: a member running over the pack's bat
// takes it in its right hand, holds it there through the swing and attacks with its timing;
// a member killed in a running level falls as its ragdoll, which goes back to the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/GameContentFixture.h"
#include "gameplay/characters/CharacterRig.h"
#include "support/ContentPackBoot.h"

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/CustomCharacter.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/characters/attack/AutoDamageController.h"
#include "gameplay/characters/attack/WeaponBase.h"
#include "gameplay/characters/attack/WeaponController.h"
#include "gameplay/characters/collision/AutoTakeComponent.h"
#include "gameplay/characters/collision/CharacterCollisionController.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/characters/ragdoll/CharacterRagdoll.h"
#include "gameplay/characters/ragdoll/RagdollControllerBase.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/flow/LevelsManager.h"
#include "gameplay/screens/FinishWinScreen.h"
#include "gameplay/screens/GameScreen.h"
#include "gameplay/screens/MenuScreen.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/Rigidbody.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/screens/ScreensManager.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Collider.h"

using namespace qv;

namespace {

class PackCharacters : public qvtest::GameContentFixture {
protected:
    template <typename T> T* Place(const std::string& path, engine::Vector3 at) {
        std::shared_ptr<T> source = engine::Resources::Load<T>(path);
        if (!source) return nullptr;
        T* made = engine::Instantiate(source.get(), level->transform());
        made->transform()->SetPosition(at);
        return made;
    }
    void SetUp() override {
        GameContentFixture::SetUp();
        level = qvtest::MakeLevel();
    }
    LevelBase* level = nullptr;
};

float Distance(engine::Vector3 a, engine::Vector3 b) { return glm::length(a - b); }

TEST_F(PackCharacters, AMemberRunningOverTheBatHoldsItInItsHandAndSwingsIt) {
    engine::LogCapture log;
    CustomCharacter* member = Place<CustomCharacter>("Characters/Member", {0, 0, 0});
    WeaponBase* bat = Place<WeaponBase>("Characters/Weapons/Bat", {0, 0.05f, 3});
    ASSERT_NE(member, nullptr);
    ASSERT_NE(bat, nullptr);
    level->Initialize();
    Frames(2);

    CharacterCollisionController* collision = member->CharacterCollision();
    ASSERT_EQ(collision->TakeComponents().size(), 1u);
    AutoTakeComponent* hand = collision->TakeComponents()[0].Get();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->TakePoint(), nullptr);
    engine::GameObject* held = bat->transform()->Find("Held")->gameObject();
    engine::GameObject* lying = bat->transform()->Find("Lying")->gameObject();
    // Lying, the bat shows its turning look and waits with its take collider on.
    EXPECT_FALSE(held->activeSelf());
    EXPECT_TRUE(lying->activeSelf());
    EXPECT_TRUE(bat->_animator->enabled());
    EXPECT_TRUE(bat->_takeCollider->enabled());
    EXPECT_EQ(hand->Held(), nullptr);

    // Run over it, a step a frame, as the mover does.
    for (int frame = 0; frame < 40 && !hand->Held(); ++frame) {
        member->transform()->SetPosition({0, 0, 0.1f * frame});
        Frames(1);
    }
    ASSERT_EQ(hand->Held(), bat) << "the right hand took the bat";
    EXPECT_EQ(bat->transform()->parent(), hand->transform());
    EXPECT_LT(Distance(bat->transform()->position(), hand->TakePoint()->position()), 1e-3f);
    EXPECT_GT(glm::dot(bat->transform()->forward(), hand->TakePoint()->forward()), 0.999f);
    EXPECT_TRUE(held->activeSelf());
    EXPECT_FALSE(lying->activeSelf());
    EXPECT_FALSE(bat->_animator->enabled());
    EXPECT_FALSE(bat->_takeCollider->enabled());

    // The attack now runs with the bat's timing, the member's own damage and the swing clip.
    ASSERT_EQ(member->GetWeaponController()->CurrentWeapons().size(), 1u);
    AutoDamageController* attack = member->GetAutoDamageController();
    EXPECT_FLOAT_EQ(attack->CurrentAttackInfo().DelayBeforeAttack.Min, bat->GetAttackInfo().DelayBeforeAttack.Min);
    EXPECT_FLOAT_EQ(attack->CurrentAttackInfo().DelayBeforeAttack.Max, bat->GetAttackInfo().DelayBeforeAttack.Max);
    EXPECT_GT(bat->GetAttackInfo().DelayBeforeAttack.Max, 0.f);
    EXPECT_FLOAT_EQ(attack->CurrentDamageInfo().Damage, 4);
    engine::Animator* animator = member->AnimatorController()->Animator();
    EXPECT_TRUE(animator->GetBool("IsWeapon"));

    const engine::Vector3 handAtRest = hand->transform()->position();
    member->AnimatorController()->PlayAttack();
    bool swung = false, raised = false;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        swung = swung || animator->GetCurrentAnimatorStateInfo().IsName("AttackWeapon");
        raised = raised || hand->transform()->position().y > handAtRest.y + 0.5f;
        // Through the whole swing the bat stays in the hand.
        ASSERT_LT(Distance(bat->transform()->position(), hand->TakePoint()->position()), 1e-3f) << frame;
    }
    EXPECT_TRUE(swung) << "the weapon flag picks the swing, not the punch";
    EXPECT_TRUE(raised) << "the swing raises the hand with the bat";
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

} // namespace

// Each character template falls as a ragdoll of its own size: every bone with a body starts
// where the same part of the dying character was, at its world scale (the big member's scale
// lies on its root, so its ragdoll's root must carry it too).
TEST_F(PackCharacters, EveryCharacterFallsAsARagdollOfItsOwnShapeAndSize) {
    for (const char* name : {"Member", "BigMember", "Enemy"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        CharacterBase* character = Place<CharacterBase>(std::string("Characters/") + name, {2, 0, 1});
        ASSERT_NE(character, nullptr);
        level->Initialize();
        Frames(2);
        std::map<std::string, std::pair<engine::Vector3, engine::Vector3>> alive; // name -> position, scale
        for (engine::Transform* t : character->gameObject()->GetComponentsInChildren<engine::Transform>(false))
            alive[t->gameObject()->GetName()] = {t->position(), t->lossyScale()};
        DamageInfo hit;
        hit.Damage = 100;
        character->GetHealthComponent()->TryDamage(hit);
        ASSERT_FALSE(character->IsAlive());
        CharacterRagdoll* ragdoll = character->RagdollController()->CurrentRagdoll();
        ASSERT_NE(ragdoll, nullptr);
        int bodies = 0;
        for (const CharacterRagdoll::RagdollInfo& info : ragdoll->TransformInfos()) {
            if (!info.HasRb) continue;
            ++bodies;
            ASSERT_TRUE(alive.contains(info.Name)) << info.Name << " is no part of the character";
            EXPECT_LT(Distance(info.Transform->position(), alive[info.Name].first), 1e-3f) << info.Name;
            EXPECT_LT(Distance(info.Transform->lossyScale(), alive[info.Name].second), 1e-3f) << info.Name;
        }
        EXPECT_EQ(bodies, 6);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    }
}

// A crowd member killed in a running level of the pack falls as its ragdoll: in its pose, its
// bodies free and held together by their joints, resting on the floor. The ragdoll stays with
// the level and goes back to the pool when the next level is built, and the next death takes
// the same one again.
class PackRagdolls : public qvtest::ContentPackBoot {
protected:
    PackRagdolls() : ContentPackBoot("qv_ragdolls") {}
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    // Starts the current level and kills its first crowd member with a hit from behind.
    CustomCharacter* StartAndKillAMember(LevelsManager* manager) {
        manager->StartLevel();
        if (!RunUntil([] { return ScreensManager::Instance()->GetCurrentScreen<GameScreen>() != nullptr; })) return nullptr;
        auto* level = dynamic_cast<LevelBase*>(manager->CurrentLevel());
        if (!level || !level->GetCrowdController() || level->GetCrowdController()->CurrentTeam().empty()) return nullptr;
        CustomCharacter* member = level->GetCrowdController()->CurrentTeam().front().Get();
        DamageInfo hit;
        hit.Damage = 1000;
        hit.ForceMultiplier = 0.01f;
        hit.ForceDirection = {0, 0, 1};
        hit.DamagedRigidbody = member->RootRigidbody();
        member->GetHealthComponent()->TryDamage(hit);
        return member;
    }
};

engine::Transform* Bone(CharacterRagdoll* ragdoll, const char* name) {
    for (const CharacterRagdoll::RagdollInfo& info : ragdoll->TransformInfos())
        if (info.Name == name) return info.Transform.Get();
    return nullptr;
}

TEST_F(PackRagdolls, AKilledMemberFallsAsItsRagdollWhichTheNextLevelReturnsToThePool) {
    // Booted as main() boots, start-up registrations and the language tables included: what the
    // screens shown on the way log is what a player's run logs.
    StartAsTheExecutable();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
    // What the play logs, from the menu of the first level on.
    engine::LogCapture log;
    LevelsManager* manager = LevelsManager::Get();
    ASSERT_NE(manager, nullptr);
    auto* level = dynamic_cast<LevelBase*>(manager->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->GetCrowdController()->CurrentTeam().size(), 2u) << "a level the death does not end";
    const engine::Vector3 headAlive = level->GetCrowdController()->CurrentTeam().front()->transform()->Find("Head")->position();

    CustomCharacter* member = StartAndKillAMember(manager);
    ASSERT_NE(member, nullptr);
    ASSERT_FALSE(member->IsAlive());
    engine::Ref<CharacterRagdoll> ragdoll(member->RagdollController()->CurrentRagdoll());
    ASSERT_TRUE(ragdoll) << "the member's template names its ragdoll";
    EXPECT_FALSE(member->gameObject()->activeSelf());
    EXPECT_TRUE(ragdoll->gameObject()->activeInHierarchy());
    ASSERT_EQ(level->CharacterRagdolls().size(), 1u);
    EXPECT_EQ(level->CharacterRagdolls()[0].Get(), ragdoll.Get());
    engine::Transform* head = Bone(ragdoll.Get(), "Head");
    engine::Transform* body = Bone(ragdoll.Get(), "Body");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_LT(glm::length(head->position() - member->transform()->Find("Head")->position()), 1e-3f)
        << "the ragdoll takes the member's pose";
    int bodies = 0;
    for (const CharacterRagdoll::RagdollInfo& info : ragdoll->TransformInfos())
        if (info.HasRb && info.Rigidbody) {
            ++bodies;
            EXPECT_FALSE(info.Rigidbody->isKinematic) << info.Name;
        }
    EXPECT_EQ(bodies, 6) << "body, head and the four limbs";

    const float neck = glm::length(head->position() - body->position());
    Ticks(120);
    EXPECT_LT(head->position().y, headAlive.y - 0.6f) << "the ragdoll fell";
    EXPECT_GT(body->position().y, 0.f) << "and lies on the floor, not under it";
    EXPECT_LT(glm::length(head->position() - body->position()), neck + 0.25f) << "the neck joint holds the head on";

    // Win the level and take the reward: the next level is built and the ragdoll goes back.
    manager->CurrentLevel()->FinishLevel(true);
    ASSERT_TRUE(RunUntil([] { return ScreensManager::Instance()->GetCurrentScreen<FinishWinScreen>() != nullptr; }));
    ScreensManager::Instance()->GetCurrentScreen<FinishWinScreen>()->Collect(1);
    ASSERT_TRUE(RunUntil([&] {
        return manager->CurrentLevel() && manager->CurrentLevel() != level && !manager->IsCreatingLevel() &&
               ScreensManager::Instance()->GetCurrentScreen<MenuScreen>() != nullptr;
    }));
    ASSERT_TRUE(ragdoll) << "pooled, not destroyed";
    EXPECT_FALSE(ragdoll->gameObject()->activeSelf());
    for (const CharacterRagdoll::RagdollInfo& info : ragdoll->TransformInfos()) {
        if (info.HasRb && info.Rigidbody) {
            EXPECT_TRUE(info.Rigidbody->isKinematic) << info.Name;
        }
    }

    CustomCharacter* next = StartAndKillAMember(manager);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->RagdollController()->CurrentRagdoll(), ragdoll.Get()) << "the next death takes the pooled ragdoll";
    Ticks(30);
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Warning)
            ADD_FAILURE() << entry.message;
}

// A guard of the pack meets one, two or three members of the pack, every one in contact from
// the start. The guard swings first (after 0.05-0.1 s, against the members' 0.25-0.4 s) and
// takes the first member of the level's list; it needs two hits of 5 for a member (health 10),
// one second apart; the members need three hits of 4 for the guard (health 12). So:
// - one member: hit once by it (12 - 4 = 8), it dies at the guard's second swing (~1.3 s);
// - two members: their first swings leave the guard at 4, M0 dies at ~1.3 s, and M1's second
//   swing (1.45-1.6 s) kills the guard before it can swing at M1 (its last swing ends ~1.5 s);
// - three members: their first swings (0.45-0.6 s) kill the guard, M0 keeps 10 - 5.
TEST_F(PackCharacters, AGuardMeetingOneTwoOrThreeMembersKillsAsComputed) {
    const struct {
        int members;
        std::vector<std::string> deaths;
        float guardHealth;
        float firstMemberHealth;
    } cases[] = {{1, {"M0"}, 8, 0}, {2, {"M0", "Guard"}, 0, 0}, {3, {"Guard"}, 0, 5}};
    const float xs[3][3] = {{0, 0, 0}, {-0.3f, 0.3f, 0}, {-0.6f, 0, 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        engine::LogCapture log;
        std::vector<CharacterBase*> members;
        for (int i = 0; i < c.members; ++i) {
            members.push_back(Place<CharacterBase>("Characters/Member", {xs[c.members - 1][i], 0, 0}));
            ASSERT_NE(members.back(), nullptr);
            members.back()->gameObject()->SetName("M" + std::to_string(i));
        }
        auto* guard = Place<CharacterBase>("Characters/Enemy", {0, 0, 1});
        ASSERT_NE(guard, nullptr);
        guard->gameObject()->SetName("Guard");
        guard->transform()->SetEulerAngles({0, 180, 0});
        std::vector<std::string> deaths;
        for (CharacterBase* character : members)
            character->OnCharacterKilled.Subscribe(
                engine::Action<CharacterBase*>([&](CharacterBase* dead) { deaths.push_back(dead->gameObject()->GetName()); }));
        guard->OnCharacterKilled.Subscribe(
            engine::Action<CharacterBase*>([&](CharacterBase* dead) { deaths.push_back(dead->gameObject()->GetName()); }));
        qvtest::InitializePlaying(level); // the fight of a started level
        ASSERT_EQ(level->Team(CharacterTeam::Player).front(), members.front()) << "M0 heads the list";
        // The templates carry their approach records: contact is the sum of both distances.
        ASSERT_TRUE(members.front()->GetMoveTargetInfo());
        EXPECT_EQ(members.front()->GetMoveTargetInfo()->Target.Get(), members.front()->transform());
        EXPECT_NE(members.front()->GetMoveTargetInfo(), guard->GetMoveTargetInfo());

        Frames(60 * 4);
        EXPECT_EQ(deaths, c.deaths);
        EXPECT_FLOAT_EQ(std::max(guard->GetHealthComponent()->CurrentHealth(), 0.f), c.guardHealth);
        EXPECT_FLOAT_EQ(std::max(members.front()->GetHealthComponent()->CurrentHealth(), 0.f), c.firstMemberHealth);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        level->Dispose();
        engine::Destroy(level->gameObject());
        Frames(2);
        level = qvtest::MakeLevel();
    }
}
