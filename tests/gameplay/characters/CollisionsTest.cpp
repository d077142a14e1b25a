// The collision hub on real physics: the trigger hooks in order, one entry per volume however
// many body parts touch it, nothing after a volume is switched off in the same step, and the
// pick-up by the nearest hand with its refusal and cool-down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/characters/collision/AutoTakeComponent.h"
#include "gameplay/characters/attack/WeaponBase.h"
#include "gameplay/characters/collision/TakableObstacle.h"
#include "platform/engine/basics/Log.h"
#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/triggers/TriggerBase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "support/EngineFixture.h"
#include "CharacterRig.h"

using namespace qv;
using namespace qvtest;

namespace {

constexpr int PickupLayer = 9;

// A level volume that records its hooks and may hurt, switch itself off, or recruit.
class ProbeTrigger : public TriggerBase {
public:
    std::vector<std::string> calls;
    float damage = 0;
    bool oneShot = false;
    bool recruits = false;
    void AliveTrigger(CharacterBase* c) override {
        calls.push_back("alive " + c->gameObject()->GetName());
        if (recruits && c->GetCharacterTeam() == CharacterTeam::None) c->SetCharacterTeam(CharacterTeam::Player);
        if (damage > 0) {
            DamageInfo hit;
            hit.Damage = damage;
            c->GetHealthComponent()->TryDamage(hit);
        }
    }
    void PlayerTeamTrigger(CharacterBase* c) override { calls.push_back("player " + c->gameObject()->GetName()); }
    void AnyTrigger(CharacterBase* c) override {
        calls.push_back("any " + c->gameObject()->GetName());
        if (oneShot) GetComponent<engine::BoxCollider>()->SetEnabled(false);
    }
    void ExitTrigger(CharacterBase* c) override { calls.push_back("exit " + c->gameObject()->GetName()); }
};

class Collisions : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::LayerMask::SetLayerName(PickupLayer, LayerNames::PickupObjects);
        level = MakeLevel();
    }
    void TearDown() override {
        engine::LayerMask::SetLayerName(PickupLayer, "");
        EngineFixture::TearDown();
    }
    CharacterParts Make(CharacterSpec desc) {
        desc.withAnimator = false;
        desc.reach = 0;
        return MakeCharacter(level->transform(), desc);
    }
    // A solid volume without a body, so only the characters' part triggers see it.
    ProbeTrigger* Volume(engine::Vector3 at, engine::Vector3 size) {
        engine::GameObject* go = engine::GameObject::Create("Volume");
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        go->transform()->SetPosition(at);
        return go->AddComponent<ProbeTrigger>();
    }
    LevelBase* level = nullptr;
};

// A volume over both body parts of one character hears one entry, in the order alive, player,
// any, and one exit when the character leaves; a hazard in it hurts once per entry.
TEST_F(Collisions, OneEntryPerVolumeHoweverManyPartsTouchIt) {
    CharacterParts member = Make({.name = "M"});
    level->Initialize();
    ProbeTrigger* hazard = Volume({0, 1.25f, 0}, {1, 1.5f, 1});
    hazard->damage = 3;
    Frames(2);
    EXPECT_EQ(hazard->calls, (std::vector<std::string>{"alive M", "player M", "any M"}));
    EXPECT_FLOAT_EQ(member.health->CurrentHealth(), 7);

    member.go()->transform()->SetPosition({10, 0, 0});
    Frames(2);
    EXPECT_EQ(hazard->calls.back(), "exit M");
    EXPECT_EQ(std::count(hazard->calls.begin(), hazard->calls.end(), "exit M"), 1);
}

// A neutral recruited by the alive hook already counts as Player for the next hook; a hazard
// that kills in the alive hook still leaves the player and any hooks of that contact.
TEST_F(Collisions, HooksSeeTheCharacterAsTheEarlierHooksLeftIt) {
    Make({.name = "N", .team = CharacterTeam::None});
    CharacterParts doomed = Make({.name = "D", .position = {5, 0, 0}});
    level->Initialize();
    ProbeTrigger* recruit = Volume({0, 1, 0}, {1, 2, 1});
    recruit->recruits = true;
    ProbeTrigger* blade = Volume({5, 1, 0}, {1, 2, 1});
    blade->damage = 50;
    Frames(2);
    EXPECT_EQ(recruit->calls, (std::vector<std::string>{"alive N", "player N", "any N"}));
    EXPECT_EQ(blade->calls, (std::vector<std::string>{"alive D", "player D", "any D"}));
    EXPECT_FALSE(doomed.character->IsAlive());
}

// A one-shot volume switched off by its first visitor is not taken by a second one in the same
// step (two members stepping onto one coin add it once).
TEST_F(Collisions, AVolumeSwitchedOffInTheStepHearsNoSecondVisitor) {
    Make({.name = "A", .position = {-0.2f, 0, 0}});
    Make({.name = "B", .position = {0.2f, 0, 0}});
    level->Initialize();
    ProbeTrigger* coin = Volume({0, 1, 0}, {0.5f, 2, 0.5f});
    coin->oneShot = true;
    Frames(3);
    EXPECT_EQ(std::count_if(coin->calls.begin(), coin->calls.end(),
                            [](const std::string& c) { return c.rfind("any", 0) == 0; }),
              1);
}

struct Hands {
    AutoTakeComponent* left = nullptr;
    AutoTakeComponent* right = nullptr;
};

Hands AddHands(CharacterParts& parts) {
    Hands hands;
    for (const char* side : {"Left", "Right"}) {
        engine::GameObject* hand = engine::GameObject::Create(side);
        hand->transform()->SetParent(parts.go()->transform(), false);
        hand->transform()->SetLocalPosition({std::string(side) == "Left" ? -0.5f : 0.5f, 1, 0});
        auto* body = hand->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        auto* reach = hand->AddComponent<engine::SphereCollider>();
        reach->radius = 0.2f;
        reach->isTrigger = true;
        auto* entity = hand->AddComponent<CollisionEntity>();
        entity->_canTakeObstacle = true;
        entity->_canSendTriggerCollisions = true;
        auto* take = hand->AddComponent<AutoTakeComponent>();
        take->_takePoint = hand->transform();
        (std::string(side) == "Left" ? hands.left : hands.right) = take;
        parts.collision->_takeComponents.emplace_back(take);
    }
    return hands;
}

TakableObstacle* Pickup(engine::Vector3 at, const char* name = "Gun") {
    engine::GameObject* holder = engine::GameObject::Create("Shelf");
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(holder->transform(), false);
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles({0, 30, 0});
    go->SetLayer(PickupLayer);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {0.3f, 0.3f, 0.3f};
    auto* obstacle = go->AddComponent<TakableObstacle>();
    obstacle->_rigidbody = body;
    return obstacle;
}

// Touching a pick-up takes it with the hand nearer to it; a second object is refused while one
// is held; a dropped object goes back under its former parent upright and cannot be taken again,
// by anyone, until its cool-down has passed.
TEST_F(Collisions, NearestHandTakesRefusesASecondAndDropsWithACoolDown) {
    CharacterParts member = Make({.name = "M"});
    Hands hands = AddHands(member);
    CharacterParts other = Make({.name = "O", .position = {6, 0, 0}});
    Hands otherHands = AddHands(other);
    level->Initialize();
    std::vector<TakableObstacle*> taken, thrown;
    member.collision->OnTakeObstacle.Subscribe(engine::Action<TakableObstacle*>([&](TakableObstacle* o) { taken.push_back(o); }));
    member.collision->OnTrowObstacle.Subscribe(engine::Action<TakableObstacle*>([&](TakableObstacle* o) { thrown.push_back(o); }));

    TakableObstacle* gun = Pickup({0.45f, 1, 0.1f});
    engine::Transform* shelf = gun->transform()->parent();
    Frames(2);
    ASSERT_EQ(taken, std::vector<TakableObstacle*>{gun});
    EXPECT_EQ(hands.right->Held(), gun);
    EXPECT_EQ(hands.left->Held(), nullptr);
    EXPECT_EQ(gun->transform()->parent(), hands.right->transform());

    TakableObstacle* knife = Pickup({0.55f, 1, -0.1f}, "Knife");
    Frames(2);
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_FALSE(knife->IsTaking());

    member.collision->ThrowObstacle();
    ASSERT_EQ(thrown, std::vector<TakableObstacle*>{gun});
    EXPECT_EQ(gun->transform()->parent(), shelf);
    EXPECT_NEAR(glm::length(glm::eulerAngles(gun->transform()->rotation())), 0, 1e-4);
    EXPECT_FALSE(otherHands.right->TryTake(gun)); // cooling down
    Frames(30);
    EXPECT_FALSE(otherHands.left->TryTake(gun));
    Frames(40);
    EXPECT_TRUE(otherHands.left->TryTake(gun));
}

// A character killed while holding drops what it holds.
TEST_F(Collisions, DeathDropsWhatIsHeld) {
    CharacterParts member = Make({.name = "M"});
    Hands hands = AddHands(member);
    level->Initialize();
    TakableObstacle* gun = Pickup({-0.45f, 1, 0});
    Frames(2);
    ASSERT_EQ(hands.left->Held(), gun);
    member.health->ForceKill();
    EXPECT_EQ(hands.left->Held(), nullptr);
    EXPECT_NE(gun->transform()->parent(), hands.left->transform());
    EXPECT_TRUE(gun->gameObject()->activeInHierarchy());
}

// A picked-up weapon gives its attack timing to the auto attack and the weapon flag to the
// animator, and shows its held look; the damage stays the character's own start record.
TEST_F(Collisions, APickedUpWeaponSetsTheAttackTimingAndTheHeldLook) {
    CharacterParts member = MakeCharacter(level->transform(), {.name = "M", .damage = 3, .reach = 0});
    Hands hands = AddHands(member);
    level->Initialize();

    engine::GameObject* go = engine::GameObject::Create("Bat");
    go->transform()->SetPosition({0.5f, 1, 0.1f});
    go->SetLayer(PickupLayer);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {0.3f, 0.3f, 0.3f};
    engine::GameObject* held = engine::GameObject::Create("HeldLook");
    held->transform()->SetParent(go->transform(), false);
    held->SetActive(false);
    auto* lying = go->AddComponent<engine::Animator>();
    auto* bat = go->AddComponent<WeaponBase>();
    bat->_rigidbody = body;
    bat->_animator = lying;
    bat->_takeCollider = box;
    bat->_takeableObjectsSwitcher.enabledSceneObjects = {held};
    bat->_attackInfo.DelayBeforeAttack = {0.7f, 0.9f};
    Frames(2);

    ASSERT_EQ(hands.right->Held(), bat);
    ASSERT_EQ(member.weapons->CurrentWeapons().size(), 1u);
    EXPECT_FLOAT_EQ(member.attack->CurrentAttackInfo().DelayBeforeAttack.Min, 0.7f);
    EXPECT_FLOAT_EQ(member.attack->CurrentDamageInfo().Damage, 3);
    EXPECT_TRUE(member.animator->Animator()->GetBool("IsWeapon"));
    EXPECT_TRUE(held->activeSelf());
    EXPECT_FALSE(lying->enabled());
    EXPECT_FALSE(box->enabled());

    member.collision->ThrowObstacle();
    EXPECT_TRUE(member.weapons->CurrentWeapons().empty());
    EXPECT_FALSE(held->activeSelf());
    EXPECT_TRUE(box->enabled());
}

// A start weapon that names no template is logged and gives nothing.
TEST_F(Collisions, AnUnknownStartWeaponIsLogged) {
    CharacterParts member = Make({.name = "M"});
    AddHands(member);
    member.weapons->_startWeapon = "NoSuchWeapon";
    engine::LogCapture log;
    level->Initialize();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no weapon named 'NoSuchWeapon'"), 1);
    EXPECT_TRUE(member.weapons->CurrentWeapons().empty());
}

} // namespace
