// The next level is built and live under the menu while the player waits there (watching
// videos, opening the shop). Its guards, turrets and mines must wait for the level to start:
// a player who spends forty seconds on the menu meets the level whole.
#include <gtest/gtest.h>
#include "content/PackLevelFixture.h"

#include <string>
#include <vector>

#include "gameplay/characters/HealthComponent.h"
#include "gameplay/turrets/BulletBase.h"

using namespace qv;

namespace {

class PackMenuWaitTest : public qvtest::PackLevelFixture {
protected:
    PackMenuWaitTest() : PackLevelFixture("qv_packmenuwait") {}

    static float Health(const std::vector<engine::Ref<CharacterBase>>& characters) {
        float sum = 0;
        for (const auto& c : characters)
            if (c && c->GetHealthComponent()) sum += c->GetHealthComponent()->CurrentHealth();
        return sum;
    }
};

TEST_F(PackMenuWaitTest, HazardsWaitOnTheMenuUntilTheLevelStarts) {
    for (const char* name : {"rooftops_antenna", "rooftops_escape", "rooftops_helipad", "vault_corridor"}) {
        SCOPED_TRACE(name);
        LevelBase* level = BuildOnTheMenu(name);
        ASSERT_NE(level, nullptr);
        const auto members = Members(level);
        ASSERT_FALSE(members.empty());
        const float health = Health(members);
        Seconds(40.f);
        ASSERT_EQ(manager->CurrentLevel(), level) << "the level is still the one on the menu";
        EXPECT_EQ(level->CurrentState(), CommonLevelState::Initialized) << "nothing ended the level before its start";
        EXPECT_NE(Screen<MenuScreen>(), nullptr);
        EXPECT_EQ(Alive(members), static_cast<int>(members.size()));
        EXPECT_FLOAT_EQ(Health(members), health) << "no member was hurt on the menu";
        EXPECT_TRUE(level->GetComponentsInChildren<BulletBase>(false).empty()) << "no turret fired on the menu";

        manager->StartLevel();
        ASSERT_TRUE(RunUntil([&] { return Screen<GameScreen>() != nullptr; }));
        EXPECT_EQ(Alive(members), static_cast<int>(members.size())) << "the crowd starts whole";
        EXPECT_EQ(level->CurrentState(), CommonLevelState::Started);
    }
}

} // namespace
