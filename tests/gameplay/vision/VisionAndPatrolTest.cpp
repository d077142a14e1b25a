// View cones and patrol routes in a level built in code: the fan's geometry for a table of fields
// of view, the refusal of a too narrow one, a wall cutting the middle rays, the cone's refresh
// rate, the device's detection, and the patrol kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/characters/EnemyCharacter.h"
#include "gameplay/characters/attack/AutoDamageController.h"
#include "gameplay/movement/MoveControllerBase.h"
#include "gameplay/vision/CustomEnemyVision.h"
#include "gameplay/vision/CustomEnemyVisionController.h"
#include "platform/render/assets/Material.h"
#include "gameplay/triggers/TrapLevelFixture.h"
#include "gameplay/vision/CustomPatrol.h"
#include "gameplay/vision/ObstacleVision.h"
#include "gameplay/vision/VisionBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"

using namespace qv;
using engine::Vector3;

namespace {

// A cone with a fixed field of view and reach, as a watcher's would be.
class FixedCone : public VisionBase {
public:
    // Both overrides hand out plain fields, so a test chooses the angle and the reach before
    // Initialize works out the fan from them.
    float FovAngle() const override { return fov; }
    float DistanceToAttack() const override { return reach; }
    float fov = 90;
    float reach = 8;
};

// Supplies a wired cone that is not initialized, so each test can still change its masks, refresh
// rate or surroundings and then call Initialize itself.
class VisionTest : public qvtest::TrapLevelFixture {
protected:
    // Watcher and cone are two separate objects without a parent link; the cone finds its place
    // through _target, which is why a test can compare its position with the watcher's.
    FixedCone* Cone(float fov, float reach, Vector3 position = {0, 0, 0}) {
        engine::GameObject* watcher = engine::GameObject::Create("Watcher");
        watcher->transform()->SetPosition(position);
        engine::GameObject* go = engine::GameObject::Create("Cone");
        go->AddComponent<engine::MeshFilter>();
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        auto* cone = go->AddComponent<FixedCone>();
        cone->fov = fov;
        cone->reach = reach;
        cone->_target = watcher->transform();
        cone->_meshFilter = go->GetComponent<engine::MeshFilter>();
        cone->_meshRenderer = renderer;
        return cone;
    }
};

// What a field of view must lead to: the half angle in whole degrees, the step between rays, and
// the counts of vertices and rays. A field of 90 gives 45, then 90 / 60 = 1.5, so 90 / 1.5 + 1 =
// 61 rays, and 62 vertices with the apex.
struct FanCase {
    float fov;
    int size;
    float step;
    int vertexCount;
    std::size_t rays;
};

class ConeFan : public VisionTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(ConeFan, HasItsHalfAngleStepAndVertices) {
    const FanCase c = GetParam();
    FixedCone* cone = Cone(c.fov, 8);
    ASSERT_TRUE(cone->Initialize());
    EXPECT_EQ(cone->Size(), c.size);
    EXPECT_NEAR(cone->Step(), c.step, 1e-4f);
    EXPECT_EQ(cone->VertexCount(), c.vertexCount);
    EXPECT_EQ(cone->Vertices().size(), c.rays + 1) << "the rays and the apex";
    const auto& mesh = cone->ConeMesh();
    ASSERT_TRUE(mesh);
    // The list holds indices, three to a triangle: 61 rays have 60 gaps and so 180 entries.
    EXPECT_EQ(mesh->triangles().size(), 3 * (c.rays - 1)) << "one triangle per pair of neighbouring rays";
    // The outer rays lie at -size and +size degrees from straight ahead, at full length.
    const Vector3 first = cone->Vertices()[1];
    EXPECT_NEAR(glm::length(first), 8.f, 1e-4f);
    // The angle is measured from +z toward +x, so the first ray lies on the +x side. It sits at
    // the whole-degree half angle: 2 and not 2.5 for a field of 5.
    EXPECT_NEAR(glm::degrees(std::atan2(first.x, first.z)), static_cast<float>(c.size), 1e-2f);
}

// The field of 5 is the uneven case. Its half of 2.5 becomes 2 while the step stays 5 / 60, so the
// rays cover 4 degrees: 4 / (5 / 60) + 1 = 49 rays and 50 vertices.
INSTANTIATE_TEST_SUITE_P(Cases, ConeFan,
                         ::testing::Values(FanCase{90, 45, 1.5f, 62, 61}, FanCase{60, 30, 1.f, 62, 61},
                                           FanCase{5, 2, 5.f / 60.f, 50, 49}),
                         [](const auto& info) { return "Fov" + std::to_string(static_cast<int>(info.param.fov)); });

TEST_F(VisionTest, AFieldOfViewWhoseHalfRoundsBelowOneDegreeIsRefused) {
    // A field of 1 is the closest miss, since its half of 0.5 does not count as a full degree; a
    // negative field is refused in the same way.
    for (float fov : {0.f, 0.5f, 1.f, -10.f}) {
        FixedCone* cone = Cone(fov, 8);
        EXPECT_FALSE(cone->Initialize()) << fov;
        EXPECT_FALSE(cone->IsShouldCheck()) << "a refused cone stays off";
        // A frame runs with the refused cone in the scene, which has to get through it without a
        // fan.
        Frames(1);
    }
    EXPECT_TRUE(Cone(2.f, 8)->Initialize()) << "one degree each side is enough";
}

TEST_F(VisionTest, AWallCutsTheMiddleRaysButNotTheOuterOnesAndTheWatchersOwnBodyCutsNothing) {
    FixedCone* cone = Cone(90, 8);
    // The watcher's own body on the Character layer stands in the fan's apex.
    auto* body = engine::GameObject::Create("Body");
    body->transform()->SetParent(cone->_target.Get(), false);
    body->SetLayer(CharacterLayer);
    // The box reaches half a unit ahead of the apex; if it counted as an obstacle, the middle ray
    // would end there and not at the wall.
    body->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
    // A ground slab under the fan and a 2-wide wall 3 units ahead.
    engine::BoxCollider* ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, false);
    ground->gameObject()->SetLayer(GroundLayer);
    // Centred at 3.5 and 1 deep, the wall has its face at z = 3. Seen from the apex, its edges lie
    // about 18 degrees off the middle, well inside the outer rays at 45.
    Box("Wall", {0, 0, 3.5f}, {2, 2, 1}, false);
    cone->_ground_mask = 1 << GroundLayer;
    ASSERT_TRUE(cone->Initialize());
    Frames(2);
    // Rebuilt by hand, so the vertices read next do not depend on when the refresh rate last
    // allowed an update.
    cone->RebuildVertices();
    const auto& v = cone->Vertices();
    // The 61 rays take indices 1 to 61, which puts the middle one at (1 + 61) / 2 = 31.
    const Vector3 middle = v[31]; // a = 0
    EXPECT_NEAR(middle.z, 3.f, 1e-2f) << "cut at the wall";
    EXPECT_NEAR(glm::length(v[1]), 8.f, 1e-3f) << "the outer rays keep their full length";
    EXPECT_NEAR(glm::length(v.back()), 8.f, 1e-3f);
}

TEST_F(VisionTest, TheConeRebuildsAtMostAtItsRefreshRate) {
    FixedCone* cone = Cone(90, 8);
    cone->_refreshRate = 0.25f;
    ASSERT_TRUE(cone->Initialize());
    Seconds(1);
    // One second holds four intervals of 0.25 s; three are accepted too, because rebuilds fall on
    // frames and the last may not have come yet.
    EXPECT_GE(cone->RebuildCount(), 3);
    EXPECT_LE(cone->RebuildCount(), 4);
}

TEST_F(VisionTest, AWatcherWithNothingBelowPutsItsConeAtHeightZero) {
    // The test adds no ground, so the search below the watcher finds nothing: x and z stay at 3
    // and 4, and the height of 5 is replaced by 0.
    FixedCone* cone = Cone(90, 8, {3, 5, 4});
    cone->_ground_mask = 1 << GroundLayer;
    ASSERT_TRUE(cone->Initialize());
    Frames(1);
    EXPECT_EQ(cone->GetGroundPoint(), Vector3(3, 0, 4));
    EXPECT_EQ(cone->transform()->position(), Vector3(3, 0, 4));
}

// An enemy's cone follows its automatic attack: as wide and long as the attack sees, in the
// attack material with the alert sign shown while the enemy has a target; a cone whose renderer
// is off in the template switches its object off.
TEST_F(VisionTest, AnEnemysConeAndAlertFollowItsAttack) {
    for (const bool rendererOn : {true, false}) {
        SCOPED_TRACE(rendererOn ? "cone on" : "cone off");
        // The second round's pair stands 40 units to the side, far beyond the attack's reach of 6,
        // so it does not meet the characters of the first.
        auto enemy = Character(rendererOn ? "EnemyA" : "EnemyB", {rendererOn ? 0.f : 40.f, 0, 0}, CharacterTeam::Enemy, true);
        // Angle and reach are set only on the attack; the cone must take its half angle of 30 and
        // its length of 6 from there.
        enemy.attack->_distanceToAttack = 6;
        enemy.attack->_fovAngle = 60;
        engine::GameObject* coneObject = engine::GameObject::Create("Cone");
        coneObject->transform()->SetParent(enemy.go()->transform(), false);
        coneObject->AddComponent<engine::MeshFilter>();
        auto* renderer = coneObject->AddComponent<engine::MeshRenderer>();
        renderer->SetEnabled(rendererOn);
        auto* cone = coneObject->AddComponent<CustomEnemyVision>();
        cone->_meshFilter = coneObject->GetComponent<engine::MeshFilter>();
        cone->_meshRenderer = renderer;
        cone->_target = enemy.go()->transform();
        cone->_damageController = enemy.attack;
        // Two separate material objects, so the comparisons of the shared material below can tell
        // the two states apart.
        cone->_patrolMaterial = std::make_shared<engine::Material>();
        cone->_attackMaterial = std::make_shared<engine::Material>();
        auto* alert = engine::GameObject::Create("Alert");
        alert->SetActive(false);
        auto* controller = enemy.go()->AddComponent<CustomEnemyVisionController>();
        controller->_customEnemyVision = cone;
        controller->_autoDamageController = enemy.attack;
        controller->_alertObject = alert;
        // Wired before the level is initialized, as the enemy looks after its vision through this
        // field. The cast relies on Character having built an EnemyCharacter for the enemy
        // arguments above.
        static_cast<EnemyCharacter*>(enemy.character)->_customEnemyVisionController = controller;
        // The member starts 30 units away, out of reach, so the first checks see an enemy without
        // a target.
        auto member = Character(rendererOn ? "MA" : "MB", {rendererOn ? 0.f : 40.f, 0, 30});
        l.InitializePlaying();
        Frames(2);
        EXPECT_EQ(coneObject->activeSelf(), rendererOn);
        EXPECT_EQ(controller->IsEnemyVisionEnabled(), rendererOn);
        // With the renderer off the whole object is off, and there is no fan or alert to look at.
        if (!rendererOn) continue;
        EXPECT_EQ(cone->Size(), 30);
        EXPECT_NEAR(glm::length(cone->Vertices()[1]), 6.f, 1e-3f);
        EXPECT_FALSE(alert->activeSelf());
        // Three units straight ahead, inside both the reach and the angle.
        member.go()->transform()->SetPosition({0, 0, 3});
        Frames(3);
        ASSERT_TRUE(enemy.attack->IsFoundTarget());
        EXPECT_TRUE(alert->activeSelf());
        EXPECT_EQ(renderer->sharedMaterial(), cone->_attackMaterial);
        // The death takes the target away while the body is still in reach, so the alert has to
        // follow the target and not the distance.
        member.health->ForceKill();
        Frames(1);
        EXPECT_FALSE(alert->activeSelf());
        EXPECT_EQ(renderer->sharedMaterial(), cone->_patrolMaterial);
        enemy.character->Dispose();
        EXPECT_FALSE(coneObject->activeSelf()) << "the enemy's disposal switches its cone off";
    }
}

// How far off the device's facing the member stands, in degrees, and whether it must be seen.
struct SightCase {
    float offAngle;
    bool seen;
};

class DeviceSight : public VisionTest, public ::testing::WithParamInterface<SightCase> {};

// A device watching the Player team with a field of view of 90 and a reach of 6 sees a member 5
// away at 40 degrees off its facing, through a wall; at 46 degrees it does not.
TEST_P(DeviceSight, UsesAngleAndDistanceOnly) {
    const SightCase c = GetParam();
    const float radians = glm::radians(c.offAngle);
    // The angle is taken from +z toward +x: 40 degrees at 5 units gives about (3.2, 0, 3.8),
    // beyond the wall at z = 2. The distance stays under 6 in both cases, so only the angle
    // decides.
    auto member = Character("M", {5 * std::sin(radians), 0, 5 * std::cos(radians)});
    Box("Wall", {0, 0, 2}, {20, 3, 0.5f}, false);
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->AddComponent<engine::MeshFilter>();
    auto* vision = go->AddComponent<ObstacleVision>();
    vision->_meshRenderer = go->AddComponent<engine::MeshRenderer>();
    vision->_target = go->transform();
    vision->_currentObstacle = go->transform();
    vision->_fovAngle = 90;
    vision->_distanceToAttack = 6;
    std::vector<std::string> events;
    // Each call becomes a short string. "none on" is the state between losing a target and the end
    // of the calm-down: no character, but still targeting.
    vision->OnSwitchTargeting.Subscribe([&events](CharacterBase* character, bool targeting) {
        events.push_back(std::string(character ? "M" : "none") + (targeting ? " on" : " off"));
    });
    l.InitializePlaying();
    Frames(3);
    EXPECT_EQ(vision->IsFoundTarget(), c.seen);
    // The rest follows a target being lost, which needs one that was found.
    if (!c.seen) return;
    EXPECT_EQ(events, std::vector<std::string>{"M on"});
    member.health->ForceKill();
    // No frame runs after the kill, so the event must come from the death itself and not from the
    // next check.
    EXPECT_EQ(events, (std::vector<std::string>{"M on", "none on"})) << "a death loses the target at once";
    vision->_delayAfterTargeting = 0.5f;
    Seconds(1.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"M on", "none on", "none off"})) << "then the calm-down";
}

// The two cases lie on either side of 45, half the field of view.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceSight, ::testing::Values(SightCase{40, true}, SightCase{46, false}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.offAngle)) + "DegreesOff"; });

// Patrols over points A B C, each reached at once (the points sit on the walker).
class PatrolTest : public VisionTest {
protected:
    // Moves without a body and names its own transform as both roots, so its position and heading
    // show directly what the patrol made it do.
    struct Walker : public MoveControllerBase {
        engine::Rigidbody* RigidBody() const override { return nullptr; }
        engine::Transform* RootTransform() const override { return transform(); }
        engine::Transform* RootRotationTransform() const override { return transform(); }
    };
    // Builds a patrol over points named A, B, C and so on, which Current reads back. Each call
    // also replaces walker, so the checks that follow refer to the patrol made last.
    CustomPatrolBase* Patrol(CustomEnemyPatrolType type, int points) {
        engine::GameObject* go = engine::GameObject::Create("Patroller");
        // Kept off until the route, the mover and the wait are set, so the patrol does not start
        // on an empty list.
        go->SetActive(false);
        walker = go->AddComponent<Walker>();
        auto* patrol = go->AddComponent<CustomPatrolBase>();
        patrol->_type = type;
        patrol->_moveController = walker;
        patrol->_waitDelay = 1;
        for (int i = 0; i < points; ++i) {
            auto* point = engine::GameObject::Create(std::string(1, static_cast<char>('A' + i)));
            auto info = std::make_shared<MoveTargetInfo>();
            info->Target = point->transform();
            patrol->_patrolTargets.push_back(info);
        }
        go->SetActive(true);
        return patrol;
    }
    // The name of the point the mover is heading for, or "-" when it has no target.
    std::string Current() const {
        const auto& target = walker->Target();
        return target && target->Target ? target->Target->gameObject()->GetName() : "-";
    }
    // The point the mover is sent to after each wait: the patrol reaches its point when told.
    std::vector<std::string> Visits(CustomPatrolBase* patrol, int count) {
        std::vector<std::string> visits;
        Frames(1);
        for (int i = 0; i < count; ++i) {
            // Noted before the point is reported as reached, so the list begins with the first
            // point the patrol chose by itself.
            visits.push_back(Current());
            if (walker->Target() && walker->Target()->OnReachedTarget) walker->Target()->OnReachedTarget();
            // Slightly longer than the patrol's wait of 1 s, so the next target is set when the
            // loop comes round.
            Seconds(1.1f);
        }
        (void)patrol;
        return visits;
    }
    Walker* walker = nullptr;
};

TEST_F(PatrolTest, RewindGoesBackAndForthAndLoopStartsOver) {
    // The end points are not visited twice in a row: after C the route goes straight back to B,
    // and after A on to B again.
    EXPECT_EQ(Visits(Patrol(CustomEnemyPatrolType::Rewind, 3), 6),
              (std::vector<std::string>{"A", "B", "C", "B", "A", "B"}));
    // After C the loop wraps to A without passing B.
    EXPECT_EQ(Visits(Patrol(CustomEnemyPatrolType::Loop, 3), 5), (std::vector<std::string>{"A", "B", "C", "A", "B"}));
}

TEST_F(PatrolTest, ASinglePointNeverMovesAndNoneDoesNothing) {
    Patrol(CustomEnemyPatrolType::Loop, 1);
    Frames(2);
    EXPECT_EQ(Current(), "-");
    Patrol(CustomEnemyPatrolType::None, 3);
    Frames(2);
    EXPECT_EQ(Current(), "-");
}

TEST_F(PatrolTest, FacingOnlyTurnsTowardEachPointWithoutDriving) {
    CustomPatrolBase* patrol = Patrol(CustomEnemyPatrolType::FacingOnly, 2);
    walker->_rotationSpeed = 10;
    // Moved before the first frame, to opposite sides, so turning from A to B is a half turn that
    // the sign of the forward vector shows clearly.
    engine::GameObject::Find("A")->transform()->SetPosition({10, 0, 0});
    engine::GameObject::Find("B")->transform()->SetPosition({-10, 0, 0});
    Frames(1);
    ASSERT_EQ(Current(), "A");
    EXPECT_TRUE(walker->Target()->IsOnlyLook);
    Seconds(1);
    EXPECT_TRUE(patrol->IsWaiting()) << "it faces A and waits";
    EXPECT_GT(walker->transform()->forward().x, 0.9f);
    // Waiting is over 1.2 s after the start although it lasts 1 s, so facing A took no more than
    // about 0.2 s.
    Seconds(0.2f);
    EXPECT_EQ(Current(), "B") << "after the wait it turns to the next point";
    Seconds(0.8f);
    EXPECT_TRUE(patrol->IsWaiting());
    EXPECT_LT(walker->transform()->forward().x, -0.9f);
    EXPECT_EQ(walker->transform()->position(), Vector3(0)) << "it never drives";
}

TEST_F(PatrolTest, ADisabledPatrolStopsItsPendingWaitAndWaitsAgainWhenSwitchedOn) {
    CustomPatrolBase* patrol = Patrol(CustomEnemyPatrolType::Loop, 2);
    Frames(1);
    // Called by hand to start the wait at a known moment.
    walker->Target()->OnReachedTarget();
    ASSERT_TRUE(patrol->HasPendingWait());
    patrol->SwitchActivity(false);
    EXPECT_FALSE(patrol->HasPendingWait());
    // Twice the wait, so a wait that had only been hidden and not stopped would have moved the
    // patrol on to B.
    Seconds(2);
    EXPECT_EQ(Current(), "A") << "a switched-off patrol does not move on";
    // Switching on starts a fresh wait for the point already reached; the next target comes about
    // a second later.
    patrol->SwitchActivity(true);
    Seconds(1.2f);
    EXPECT_EQ(Current(), "B");
    patrol->Dispose();
    // Disposal is final: the same call that worked a moment ago must now change nothing.
    patrol->SwitchActivity(true);
    EXPECT_FALSE(patrol->enabled()) << "a disposed patrol stays off";
}

} // namespace
