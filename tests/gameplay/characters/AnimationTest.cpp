// The character animator: the idle clip per team, the run flag, the upgrade poses and their
// quiet wait, on a real animator with an override controller.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/idle/IdleCard.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/engine/basics/Log.h"
#include "support/EngineFixture.h"
#include "CharacterRig.h"

using namespace qv;
using namespace qvtest;

namespace {

std::shared_ptr<engine::AnimationClip> Clip(const char* name) {
    return engine::AnimationClip::FromJson({{"name", name}, {"length", 1.0}, {"loop", true}});
}

class Animation : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        level = MakeLevel();
    }
    CharacterParts Make(CharacterSpec desc) {
        desc.reach = 0;
        return MakeCharacter(level->transform(), desc);
    }
    static std::string IdleName(const CharacterParts& c) {
        auto clip = c.animator->OverrideController()->Get(AnimatorControllerBase::IdleAnimation);
        return clip ? clip->name : "";
    }
    static bool Flag(const CharacterParts& c, const char* name) { return c.animator->Animator()->GetBool(name); }
    LevelBase* level = nullptr;
};

// A member (Player) with entries for None and Player gets a Player clip; an enemy with no Enemy
// entry gets the controller's own idle clip; an empty list for a team is logged and changes nothing.
TEST_F(Animation, IdleClipPerTeam) {
    const std::vector<TeamAnimations> idles = {{CharacterTeam::None, {Clip("Bored")}},
                                               {CharacterTeam::Player, {Clip("Ready1"), Clip("Ready2")}}};
    CharacterParts member = Make({.name = "M"});
    CharacterParts enemy = Make({.name = "E", .enemy = true, .team = CharacterTeam::Enemy});
    member.animator->_idleAnimations = idles;
    enemy.animator->_idleAnimations = idles;
    level->Initialize();
    EXPECT_TRUE(IdleName(member) == "Ready1" || IdleName(member) == "Ready2") << IdleName(member);
    EXPECT_EQ(IdleName(enemy), "Idle");

    CharacterParts empty = Make({.name = "X"});
    empty.animator->_idleAnimations = {{CharacterTeam::Player, {}}};
    engine::LogCapture log;
    empty.character->Initialize();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "idle clip list of a team is empty"), 1);
    EXPECT_EQ(IdleName(empty), "Idle");
}

// Stopping the run picks the idle clip again each time; running switches root motion off.
TEST_F(Animation, StoppingTheRunPicksANewIdleClip) {
    CharacterParts member = Make({.name = "M"});
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    for (int i = 0; i < 8; ++i) clips.push_back(Clip(("Idle" + std::to_string(i)).c_str()));
    member.animator->_idleAnimations = {{CharacterTeam::Player, clips}};
    level->Initialize();
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        member.animator->SetIsRun(true);
        EXPECT_TRUE(Flag(member, "IsRun"));
        EXPECT_FALSE(member.animator->Animator()->applyRootMotion);
        member.animator->SetIsRun(false);
        EXPECT_TRUE(member.animator->Animator()->applyRootMotion);
        seen.insert(IdleName(member));
    }
    EXPECT_GT(seen.size(), 1u);
}

// Three purchases 0.2 s apart show one pose 0.5 s after the third; "Speed" sets only its own flag,
// another card type clears both; the level start clears the pose.
TEST_F(Animation, UpgradePoseAfterThePurchasesPause) {
    CharacterParts member = Make({.name = "M"});
    level->Initialize();
    IdleCard speed, stealth, money;
    speed.staticData.type = IdleTypes::Speed;
    stealth.staticData.type = IdleTypes::Stealth;
    money.staticData.type = IdleTypes::IdleMoneys;

    for (int i = 0; i < 3; ++i) {
        member.character->PlayUpgradeEffect(&speed);
        if (i < 2) Frames(12); // 0.2 s
        EXPECT_FALSE(Flag(member, "UpgradeSpeed"));
    }
    Frames(12);
    Frames(15); // 0.45 s after the third
    EXPECT_FALSE(Flag(member, "UpgradeSpeed"));
    Frames(5);
    EXPECT_TRUE(Flag(member, "UpgradeSpeed"));
    EXPECT_FALSE(Flag(member, "UpgradeStealth"));

    const struct {
        IdleCard* card;
        bool speedFlag, stealthFlag;
    } cases[] = {{&stealth, false, true}, {&money, false, false}, {&speed, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card->staticData.type);
        member.animator->PlayUpgradeEffect(c.card);
        EXPECT_EQ(Flag(member, "UpgradeSpeed"), c.speedFlag);
        EXPECT_EQ(Flag(member, "UpgradeStealth"), c.stealthFlag);
    }
    member.character->StartLevel();
    EXPECT_FALSE(Flag(member, "UpgradeSpeed"));

    // A pending wait dies with the character's dispose.
    member.character->PlayUpgradeEffect(&stealth);
    member.character->Dispose();
    Frames(60);
    EXPECT_FALSE(Flag(member, "UpgradeStealth"));
}

} // namespace
