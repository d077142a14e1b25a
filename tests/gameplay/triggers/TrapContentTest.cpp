// The level parts read from a content pack, as a level template places them: a key-card door, a
// cycling kill zone, a mine, a coin, an alarm ray with its guard template, a sliding turret with
// its bullet template, a camera and a moving obstacle on a patrol, under a level built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/currencies/CurrencyHandlers.h"
#include "core/state/GameStateManager.h"
#include "gameplay/alarm/AlarmController.h"
#include "gameplay/alarm/AlarmTrigger.h"
#include "gameplay/hazards/DamageTrigger.h"
#include "gameplay/hazards/Mine.h"
#include "gameplay/triggers/KeyCardDoorTrigger.h"
#include "gameplay/triggers/TrapLevelFixture.h"
#include "gameplay/turrets/Turret.h"
#include "gameplay/vision/ObstacleVision.h"
#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/physics/Collider.h"

using namespace qv;
using engine::Vector3;

namespace {

class TrapContentTest : public qvtest::TrapLevelFixture {
protected:
    void SetUp() override {
        std::string error;
        const std::string folder = std::string(QV_FIXTURES_DIR) + "/traps";
        ASSERT_TRUE(engine::Content::Open(folder, error, folder + "/StreamingAssets")) << error;
        TrapLevelFixture::SetUp();
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& message) {
            // Content errors name their file.
            if (level == engine::LogLevel::Error && message.find("traps/") != std::string::npos) errors.push_back(message);
        });
        (void)GameStateManager::Instance();
        auto set = engine::Resources::Load<engine::GameObject>("Levels/TrapSet");
        ASSERT_TRUE(set);
        root = engine::Instantiate(set.get(), l.level->transform(), false);
        ASSERT_NE(root, nullptr);
        l.level->_alarmController = root->GetComponent<AlarmController>();
    }
    void TearDown() override {
        engine::Log::SetSink(previousSink);
        TrapLevelFixture::TearDown();
        engine::Content::Close();
    }
    template <typename T> T* Part(const std::string& path) const {
        engine::Transform* found = root->transform()->Find(path);
        return found ? found->GetComponent<T>() : nullptr;
    }

    engine::GameObject* root = nullptr;
    std::vector<std::string> errors;
    engine::Log::Sink previousSink;
};

TEST_F(TrapContentTest, ThePartsReadFromTheTemplateWorkTogetherInAPlayedLevel) {
    auto member = Character("M", {0, 0, -5});
    l.Initialize();
    l.manager->StartLevel();
    Frames(2);
    EXPECT_TRUE(errors.empty()) << errors.front();

    auto* door = Part<KeyCardDoorTrigger>("RedDoor");
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->_openConditions.size(), 1u);
    EXPECT_EQ(door->_openConditions[0].Type, KeyCardType::Red);
    MoveTo(member, {0, 0, 5});
    EXPECT_FALSE(door->IsOpened());
    l.level->PickCard(KeyCardType::Red);
    MoveTo(member, {0, 0, 0});
    MoveTo(member, {0, 0, 5});
    EXPECT_TRUE(door->IsOpened());
    EXPECT_FALSE(door->_collidersForDisableInSuccess[0]->enabled());

    auto* saw = Part<DamageTriggerWithForce>("Saw");
    ASSERT_NE(saw, nullptr);
    EXPECT_TRUE(saw->IsActive()) << "flipped on at the start";
    Seconds(1.05f);
    EXPECT_FALSE(saw->IsActive()) << "and off after its delay";

    const double balance = MainMoneyHandler::Instance()->Balance();
    MoveTo(member, {0, 0, 15});
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), balance + 5);

    // The sliding turret fires blind from the bullet template.
    auto* turret = Part<Turret>("Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_GE(turret->ShotsFired(), 2);
    EXPECT_FALSE(Part<ObstacleVision>("Turret/Vision")->gameObject()->activeSelf()) << "a sliding turret never aims";

    // The camera spots the member in front of it.
    auto* camera = Part<ObstacleVision>("Camera");
    ASSERT_NE(camera, nullptr);
    MoveTo(member, {0, 0, -16});
    EXPECT_TRUE(camera->IsFoundTarget());
    EXPECT_TRUE(camera->IsShouldCheck());

    // The alarm ray drops a guard from its template.
    auto* alarm = root->GetComponent<AlarmController>();
    MoveTo(member, {0, 0, 25});
    EXPECT_FALSE(Part<AlarmTrigger>("Ray")->CanAlarm());
    ASSERT_EQ(alarm->CreatedSpecCharacters().size(), 1u);
    EXPECT_EQ(alarm->CreatedSpecCharacters()[0]->GetCharacterTeam(), CharacterTeam::Enemy);

    // The mine arms and explodes.
    auto* mine = Part<Mine>("Mine");
    MoveTo(member, {20, 0, 0});
    EXPECT_TRUE(mine->IsArmed());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(member.health->CurrentHealth(), member.health->StartHealth() - 3);

    // The patrolled obstacle has moved toward its first point.
    EXPECT_GT(root->transform()->Find("Patroller")->position().z, 0.5f);
}

} // namespace
