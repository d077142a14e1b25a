#include "PhysicsFixture.h"

using namespace engine;

namespace qvtest {
namespace {

class Bodies : public PhysicsFixture {
public:
    using PhysicsFixture::Ball;
    using PhysicsFixture::Box;
    using PhysicsFixture::Frames;
};

// A ball dropped onto a static floor; the floor judges the impact as breakable props do.
struct ImpactCase {
    const char* name;
    float dropHeight;
    bool breaks;
};

class Impacts : public Bodies, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(Impacts, CollisionEnterCarriesTheRelativeVelocityOfTheImpact) {
    constexpr float threshold = 3.f;
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorLog = floor->AddComponent<PhysicsRecorder>();
    auto* ball = Ball("Ball", {0, 0.5f + GetParam().dropHeight, 0}, 0.5f);
    auto* ballLog = ball->AddComponent<PhysicsRecorder>();
    Frames(150);
    ASSERT_EQ(floorLog->Count("CollisionEnter:Ball"), 1) << floorLog->Folded();
    ASSERT_EQ(ballLog->Count("CollisionEnter:Floor"), 1);
    const Collision& hit = floorLog->collisions[0];
    const float expected = std::sqrt(2.f * 9.81f * GetParam().dropHeight);
    EXPECT_NEAR(glm::length(hit.relativeVelocity), expected, 0.25f * expected + 0.3f);
    EXPECT_EQ(glm::length(hit.relativeVelocity) > threshold, GetParam().breaks);
    // The floor sees the ball coming down; the ball sees the floor coming up.
    EXPECT_LT(hit.relativeVelocity.y, 0.f);
    EXPECT_GT(ballLog->collisions[0].relativeVelocity.y, 0.f);
    EXPECT_EQ(hit.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_EQ(ballLog->collisions[0].rigidbody, nullptr);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.f, 0.05f);
    EXPECT_GT(ballLog->collisions[0].GetContact(0).normal.y, 0.9f); // from the floor towards the ball
    EXPECT_GT(glm::length(ballLog->collisions[0].impulse), 0.f);
    // It came to rest on the floor and stays in contact.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(floorLog->log.back(), "CollisionStay:Ball");
}

INSTANTIATE_TEST_SUITE_P(Physics, Impacts,
                         ::testing::Values(ImpactCase{"HardDropAboveThreshold", 2.f, true},
                                           ImpactCase{"SoftDropBelowThreshold", 0.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, CollisionExitWhenTheBodyLeavesOrItsColliderIsRemoved) {
    auto* floorLog = Box("Floor", {0, -0.5f, 0}, {20, 1, 20})->AddComponent<PhysicsRecorder>();
    auto* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
    Frames(5);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    Frames(10);
    EXPECT_EQ(floorLog->Folded(), "CollisionEnter:Ball CollisionStay:Ball CollisionExit:Ball");
    Frames(100);
    floorLog->log.clear();
    // Removing the collider component at run time ends the contact at once.
    DestroyImmediate(ball->GetComponent<SphereCollider>());
    EXPECT_EQ(floorLog->Folded(), "CollisionExit:Ball");
}

TEST_F(Bodies, FrozenConstraintsAndGravityOff) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* root = Ball("Root", {0, 3, 0}, 0.5f);
    auto* frozen = root->GetComponent<Rigidbody>();
    frozen->constraints = RigidbodyConstraints::FreezeAll;
    frozen->useGravity = false;
    auto* floating = Ball("Floating", {3, 3, 0}, 0.5f)->GetComponent<Rigidbody>();
    floating->useGravity = false;
    auto* sliding = Ball("Sliding", {6, 3, 0}, 0.5f)->GetComponent<Rigidbody>();
    sliding->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    Frames(2);
    frozen->AddForce({5, 5, 5}, ForceMode::Impulse);
    frozen->AddTorque({5, 0, 0}, ForceMode::Impulse);
    sliding->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    Frames(50);
    EXPECT_NEAR(glm::distance(root->transform()->position(), Vector3(0, 3, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(math::Angle(root->transform()->rotation(), Quaternion(1, 0, 0, 0)), 0.f, 1e-3f);
    EXPECT_NEAR(floating->transform()->position().y, 3.f, 1e-4f);
    EXPECT_NEAR(sliding->transform()->position().y, 3.f, 1e-4f);
    EXPECT_NEAR(sliding->transform()->position().x, 8.f, 0.1f);
    // Gravity back on: the floating ball falls to the floor.
    floating->useGravity = true;
    Frames(100);
    EXPECT_NEAR(floating->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, TimeScaleZeroStopsTheSimulationAndTheStepFollowsTheFixedDelta) {
    auto* ball = Ball("Ball", {0, 10, 0}, 0.5f);
    auto* body = ball->GetComponent<Rigidbody>();
    Frames(10);
    const float y = ball->transform()->position().y;
    const Vector3 v = body->velocity();
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(ball->transform()->position().y, y);
    EXPECT_EQ(body->velocity(), v);
    // Half speed with the step halved as well: two frames make one step of 0.01 s.
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    const int steps = World().StepCount();
    Frames(4);
    EXPECT_EQ(World().StepCount() - steps, 4);
    EXPECT_NEAR(body->velocity().y, v.y - 9.81f * 0.04f, 1e-3f);
}

TEST_F(Bodies, KinematicBodyMovedByCodePushesDynamicOnesAndStaysFrozenWhenTimeStops) {
    auto* pusher = GameObject::Create("Pusher");
    pusher->transform()->SetPosition({-2, 0.5f, 0});
    pusher->AddComponent<BoxCollider>();
    auto* pusherBody = pusher->AddComponent<Rigidbody>();
    pusherBody->isKinematic = true;
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    auto* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 0.5f, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    Frames(5);
    for (int i = 0; i < 50; ++i) {
        pusherBody->MovePosition(pusher->transform()->position() + Vector3(0.05f, 0, 0));
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-3f);
    EXPECT_GT(crate->transform()->position().x, 1.2f);
    // Switching kinematic on keeps a body where it is while time stands still, as the time
    // manager does with bodies.
    auto* crateBody = crate->GetComponent<Rigidbody>();
    crateBody->isKinematic = true;
    const Vector3 at = crate->transform()->position();
    Frames(20);
    EXPECT_EQ(crate->transform()->position(), at);
    crateBody->isKinematic = false;
    crateBody->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Frames(5);
    EXPECT_GT(crate->transform()->position().y, at.y + 0.2f);
}

TEST_F(Bodies, ColliderFieldsEditedAtRunTimeApplyAtTheNextStep) {
    auto* wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
    wall->GetComponent<BoxCollider>()->size = {4, 1, 1};
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -2.f, 1e-3f);
    wall->transform()->SetLocalScale({2, 1, 1});
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -4.f, 1e-3f);
    auto* box = wall->GetComponent<BoxCollider>();
    EXPECT_NEAR(box->bounds().extents.x, 4.f, 0.05f);
    EXPECT_EQ(box->ClosestPoint({10, 0, 0}), Vector3(4, 0, 0));
    EXPECT_EQ(box->ClosestPoint({1, 0.2f, 0}), Vector3(1, 0.2f, 0));
}

TEST_F(Bodies, BodyComponentRemovedAtRunTimeLeavesAStaticCollider) {
    auto* ball = Ball("Ball", {0, 5, 0}, 0.5f);
    Frames(10);
    DestroyImmediate(ball->GetComponent<Rigidbody>());
    const float y = ball->transform()->position().y;
    Frames(10);
    EXPECT_EQ(ball->transform()->position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
}

} // namespace
} // namespace qvtest
