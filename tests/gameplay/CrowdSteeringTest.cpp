// The crowd steered by scripted touches through a level built in code, on the servers the
// executable builds: the lead point turns toward the drag and runs, the members follow it.
#include <gtest/gtest.h>

#include "gameplay/CrowdLevelBuilder.h"
#include "gameplay/TouchScreen.h"
#include "support/EngineFixture.h"

using namespace qv;
using engine::Vector3;

namespace {

class CrowdSteering : public qvtest::EngineFixture {};

TEST_F(CrowdSteering, TheLeadPointTurnsTowardTheDragAndTheMembersFollowIt) {
    qvtest::TouchScreen touch = qvtest::TouchScreen::Build();
    qvtest::CrowdLevel l = qvtest::CrowdLevel::Build();
    CustomCharacter* a = l.AddCharacter(CharacterTeam::Player, {1, 0, -1});
    CustomCharacter* b = l.AddCharacter(CharacterTeam::Player, {-1, 0, -1});
    l.Initialize();
    l.manager->StartLevel();
    Frames(5);
    EXPECT_EQ(l.lead->transform()->position(), Vector3(0)) << "no finger: the lead point stands";
    EXPECT_EQ(a->MainRigidbody()->velocity(), Vector3(0));

    // Press, then stroke to the right of the heading (+Z is up the screen).
    touch.Press({540, 960});
    Frames(2);
    touch.Move({640, 960});
    Frames(60);
    const Vector3 heading = l.lead->transform()->forward();
    EXPECT_GT(heading.x, 0.9f) << "turned right toward the drag";
    const Vector3 leadPosition = l.lead->transform()->position();
    EXPECT_GT(leadPosition.x, 1.f) << "and ran that way";
    for (CustomCharacter* member : {a, b}) {
        const Vector3 p = member->transform()->position();
        EXPECT_GT(p.x, 1.f) << "the members followed";
        EXPECT_LT(glm::length(p - leadPosition), 10.f) << "and kept up";
        EXPECT_GT(glm::dot(member->transform()->forward(), heading), 0.9f) << "facing the lead point's way";
        EXPECT_TRUE(member->AnimatorController()->IsRun());
    }

    touch.Release();
    Frames(3);
    EXPECT_NEAR(glm::length(l.lead->Velocity()), 0, 1e-4f) << "the lift stops the lead point";
    for (CustomCharacter* member : {a, b}) {
        EXPECT_NEAR(glm::length(member->MainRigidbody()->velocity()), 0, 1e-4f);
        EXPECT_FALSE(member->AnimatorController()->IsRun());
    }
}

} // namespace

namespace {

// A checkpoint saved heading +Z, the crowd steered off to the right, then the checkpoint put
// back (as a revive does): the crowd keeps the checkpoint's heading, also while running again.
TEST_F(CrowdSteering, RestoringACheckpointRestoresItsHeading) {
    qvtest::TouchScreen touch = qvtest::TouchScreen::Build();
    qvtest::CrowdLevel l = qvtest::CrowdLevel::Build();
    l.AddCharacter(CharacterTeam::Player, {1, 0, -1});
    l.Initialize();
    l.manager->StartLevel();
    Frames(2);
    const std::shared_ptr<CheckpointData> saved = l.lead->GetCheckpointData();
    touch.Press({540, 960});
    Frames(2);
    touch.Move({640, 960});
    Frames(60);
    ASSERT_GT(l.lead->transform()->forward().x, 0.9f) << "steered right";
    touch.Release();
    Frames(2);

    l.lead->ApplyCheckpointData(*saved);
    Frames(30);
    EXPECT_GT(glm::dot(l.lead->transform()->forward(), Vector3(0, 0, 1)), 0.999f) << "no turn back to the old heading";
    touch.Press({540, 960});
    Frames(30);
    EXPECT_GT(glm::dot(l.lead->transform()->forward(), Vector3(0, 0, 1)), 0.999f) << "and it runs the saved way";
    touch.Release();
    Frames(2);
}

} // namespace
