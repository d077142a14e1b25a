// A recruit of the pack's level destroyed inside its own team-changed callback: the crowd lets
// it go, so the crowd dying off still loses the level.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <vector>

#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/HealthComponent.h"
#include "gameplay/common/DamageInfo.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/screens/FinishLoseScreen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"

using namespace qv;

namespace {

// Plays a level, lets a neutral destroy its own body while it is being added to the crowd, then
// kills the original members and waits for the lose screen. The member count taken before the join
// is the reference both for the count after it and for the last capacity reported.
class PackCrowdLifetimeTest : public qvtest::PackLevelFixture {
protected:
    PackCrowdLifetimeTest() : PackLevelFixture("qv_packcrowd") {}
};

TEST_F(PackCrowdLifetimeTest, ARecruitDestroyedByItsOwnJoinIsNotCountedAndTheLevelCanStillBeLost) {
    LevelBase* level = Play("docks_arrival");
    ASSERT_NE(level, nullptr);
    CrowdController* crowd = level->GetCrowdController();
    ASSERT_NE(crowd, nullptr);
    const std::vector<engine::Ref<CharacterBase>> members = Members(level);
    const std::vector<CharacterBase*> neutrals = level->Team(CharacterTeam::None);
    ASSERT_FALSE(neutrals.empty());
    CharacterBase* recruit = neutrals.front();
    // The Ref tests false once its object is destroyed, so it can still be asked after the join,
    // when the raw recruit pointer must not be used.
    engine::Ref<CharacterBase> recruitRef(recruit);
    engine::GameObject* body = recruit->gameObject();
    // The handler fires inside AddEntity and ends the recruit at once, so the join finishes with
    // its entity already gone.
    recruit->OnCharacterTeamChanged.Subscribe([body](CharacterTeam, CharacterTeam team, CharacterBase*) {
        if (team == CharacterTeam::Player) engine::DestroyImmediate(body);
    });
    const int before = crowd->MembersCount();
    int reported = -1;
    crowd->OnCrowdCapacityChanged.Subscribe([&](int count) { reported = count; });
    crowd->AddEntity(recruit, true);
    EXPECT_FALSE(recruitRef);
    EXPECT_EQ(crowd->MembersCount(), before);
    EXPECT_EQ(reported, before) << "the leave is reported like any other";

    // Each Ref is tested first, since a member may be gone before its turn.
    for (const auto& member : members)
        if (member) member->GetHealthComponent()->Kill(DamageInfo{});
    EXPECT_TRUE(RunUntil([&] { return Screen<FinishLoseScreen>() != nullptr; }, 600)) << "the crowd died off";
    EXPECT_EQ(crowd->MembersCount(), 0);
}

} // namespace
