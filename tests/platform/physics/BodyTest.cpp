#include "PhysicsFixture.h"
#include "platform/reflect/Codec.h"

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

// Settings are applied when written, not compared every step: every way of writing them (code,
// the reflection layer that content and template copies use) and every outside change they
// depend on (the world's gravity) must still reach the body.
TEST_F(Bodies, SettingsWrittenAnyWayReachTheBodyAtTheNextStep) {
    auto* ball = Ball("Ball", {0, 3, 0}, 0.5f)->GetComponent<Rigidbody>();
    Frames(2);
    const float start = ball->transform()->position().y;
    EXPECT_LT(start, 3.f); // falling

    // Through the reflection layer, as a content file or a template copy writes it.
    engine::ReadContext context;
    engine::ReadValue(nlohmann::json(false), ball->useGravity, context);
    ASSERT_EQ(context.ErrorCount(), 0);
    EXPECT_FALSE(ball->useGravity);
    ball->SetVelocity({0, 0, 0});
    Frames(20);
    EXPECT_NEAR(ball->transform()->position().y, start, 1e-3f);

    // Writing the same value again changes nothing; writing it back does.
    ball->useGravity = false;
    Frames(5);
    EXPECT_NEAR(ball->transform()->position().y, start, 1e-3f);
    ball->useGravity = true;
    Frames(5);
    EXPECT_LT(ball->transform()->position().y, start - 0.01f);

    // The world's gravity turned sideways reaches a body whose own fields did not change.
    ball->SetVelocity({0, 0, 0});
    Physics::SetGravity({5, 0, 0});
    const float x = ball->transform()->position().x;
    Frames(10);
    EXPECT_GT(ball->transform()->position().x, x + 0.01f);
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
    Frames(1);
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

namespace qvtest {
namespace {

TEST_F(Bodies, NestedBodiesEachKeepTheirOwnSimulatedPose) {
    // Ragdoll bones: a body under another body. The child's body is made first, so the
    // parent's write-back would drag it along if the order were not fixed.
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    auto* pelvis = GameObject::Create("Pelvis");
    pelvis->transform()->SetPosition({0, 3, 0});
    auto* leg = Child(pelvis, "Leg", {2, 2, 0});
    leg->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* legBody = leg->AddComponent<Rigidbody>();
    pelvis->AddComponent<SphereCollider>()->radius = 0.5f;
    pelvis->AddComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    legBody->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
    Frames(200);
    EXPECT_NEAR(leg->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(leg->transform()->position().x, 2.f, 1e-3f);
    EXPECT_NEAR(pelvis->transform()->position().y, 0.5f, 0.05f);
    EXPECT_GT(pelvis->transform()->position().x, 1.f);
}

TEST_F(Bodies, TurningAColliderIntoATriggerEndsTheContactAndStartsAnOverlap) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorLog = floor->AddComponent<PhysicsRecorder>();
    auto* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
    ball->GetComponent<Rigidbody>()->useGravity = false;
    Frames(3);
    ball->GetComponent<SphereCollider>()->isTrigger = true;
    Frames(2);
    EXPECT_EQ(floorLog->Folded(), "CollisionEnter:Ball CollisionStay:Ball TriggerEnter:Ball CollisionExit:Ball TriggerStay:Ball");
}

} // namespace
} // namespace qvtest

namespace qvtest {
namespace {

TEST_F(Bodies, NonFiniteInputIsRefusedWithAnError) {
    LogCapture capture;
    auto* ball = Ball("Ball", {0, 5, 0}, 0.5f);
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    const float nan = std::nanf("");
    body->SetVelocity({nan, 0, 0});
    body->AddForce({0, std::numeric_limits<float>::infinity(), 0}, ForceMode::Impulse);
    Frames(2);
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 5, 0));
    EXPECT_EQ(capture.Count(LogLevel::Error, "not finite"), 2);
    ball->transform()->SetPosition({nan, 0, 0});
    Frames(2);
    EXPECT_EQ(body->position(), Vector3(0, 5, 0));
    EXPECT_EQ(capture.Count(LogLevel::Error, "not a finite pose"), 2); // the body and its collider
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, nan, 0}, 1.f).empty());
}

} // namespace
} // namespace qvtest

#include "platform/physics/MeshCollider.h"

namespace qvtest {
namespace {

TEST_F(Bodies, MeshCollidersConcaveFloorAndConvexHull) {
    LogCapture capture;
    auto* floor = GameObject::Create("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    mesh->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2, 0, 1, 99});
    auto* ball = Ball("Ball", {0, 3, 0}, 0.5f);
    Frames(150);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(capture.Count(LogLevel::Error, "out of range"), 1);

    auto* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({5, 1, 5});
    auto* hull = rock->AddComponent<MeshCollider>();
    hull->convex = true;
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    hull->vertices = corners;
    hull->MarkMeshChanged();
    rock->AddComponent<Rigidbody>()->isKinematic = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, hull);
    EXPECT_NEAR(hit.point.y, 1.5f, 0.05f);

    auto* empty = GameObject::Create("Empty")->AddComponent<MeshCollider>();
    Frames(5);
    EXPECT_FALSE(empty->IsInWorld());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "no vertices"), 1);
}

TEST_F(Bodies, CapsuleAxisAndClosestPoint) {
    auto* go = GameObject::Create("Capsule");
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 3.f;
    capsule->direction = 0; // along X
    Frames(1);
    EXPECT_NEAR(capsule->bounds().extents.x, 1.5f, 0.05f);
    EXPECT_NEAR(capsule->bounds().extents.y, 0.5f, 0.05f);
    const Vector3 p = capsule->ClosestPoint({5, 0, 0});
    EXPECT_NEAR(p.x, 1.5f, 1e-4f);
    const Vector3 side = capsule->ClosestPoint({0.5f, 4, 0});
    EXPECT_NEAR(side.y, 0.5f, 1e-4f);
    EXPECT_NEAR(side.x, 0.5f, 1e-4f);
    RaycastHit hit;
    EXPECT_TRUE(capsule->Raycast(Ray({5, 0, 0}, {-1, 0, 0}), hit, 10.f));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_FALSE(capsule->Raycast(Ray({5, 0, 0}, {-1, 0, 0}), hit, 3.f));
}

} // namespace
} // namespace qvtest

namespace qvtest {
namespace {

class Interpolation : public Bodies {
protected:
    void SetUp() override {
        settings.manualStep = 0.01; // two frames per fixed step
        EngineFixture::SetUp();
    }
};

TEST_F(Interpolation, InterpolatedBodiesShowAPoseBetweenStepsAndKeepTheirSimulation) {
    auto* plain = Ball("Plain", {0, 0, 0}, 0.5f)->GetComponent<Rigidbody>();
    auto* smooth = Ball("Smooth", {5, 0, 0}, 0.5f)->GetComponent<Rigidbody>();
    for (Rigidbody* b : {plain, smooth}) {
        b->useGravity = false;
        b->SetVelocity({0, 0, 10});
    }
    smooth->interpolation = RigidbodyInterpolation::Interpolate;
    Frames(4); // steps at frames 2 and 4
    Frames(1); // half a step past the last one
    const float z = plain->transform()->position().z;
    EXPECT_NEAR(z, 0.4f, 1e-4f);
    EXPECT_NEAR(smooth->transform()->position().z, 0.3f, 1e-4f); // half way from 0.2 to 0.4
    EXPECT_NEAR(smooth->position().z, 0.4f, 1e-4f);              // the body itself is not held back
    Frames(1); // a step with nothing left over: the shown pose is the one before it
    EXPECT_NEAR(smooth->transform()->position().z, plain->transform()->position().z - 0.2f, 1e-4f);
    smooth->interpolation = RigidbodyInterpolation::Extrapolate;
    Frames(1);
    EXPECT_NEAR(smooth->transform()->position().z, plain->transform()->position().z + 0.1f, 1e-4f);
    Frames(40);
    EXPECT_NEAR(smooth->position().z, plain->position().z, 1e-4f);
}

} // namespace
} // namespace qvtest

namespace qvtest {
namespace {

TEST_F(Bodies, EachChildOfACompoundBodyCollidesByItsOwnLayer) {
    // The torso's layer ignores the floor's; only the foot holds the body up.
    Physics::IgnoreLayerCollision(0, 10);
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    floor->SetLayer(10);
    auto* floorLog = floor->AddComponent<PhysicsRecorder>();
    auto* root = GameObject::Create("Root");
    root->transform()->SetPosition({0, 3, 0});
    auto* torso = Child(root, "Torso", {0, -1, 0});
    torso->AddComponent<BoxCollider>();
    auto* foot = Child(root, "Foot", {3, 0, 0});
    foot->AddComponent<SphereCollider>()->radius = 0.5f;
    foot->SetLayer(8);
    root->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Frames(150);
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(floorLog->Count("CollisionEnter:Foot"), 1);
    EXPECT_EQ(floorLog->Count("CollisionEnter:Torso"), 0);
}

} // namespace
} // namespace qvtest

namespace qvtest {
namespace {

TEST_F(Bodies, FrictionEditedAtRunTimeApplies) {
    Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    Rigidbody* crates[2];
    for (int i = 0; i < 2; ++i) {
        auto* crate = Box(i ? "Slippery" : "Rough", {0, 0.5f, i * 3.f}, {1, 1, 1});
        crates[i] = crate->AddComponent<Rigidbody>();
        crates[i]->constraints = RigidbodyConstraints::FreezeRotation;
    }
    Frames(5);
    crates[1]->GetComponent<BoxCollider>()->friction = 0.f;
    for (Rigidbody* c : crates) c->SetVelocity({5, 0, 0});
    Frames(50);
    EXPECT_LT(crates[0]->position().x, 4.f); // about 3.2 with the default friction
    EXPECT_NEAR(crates[1]->position().x, 5.f, 0.1f);
}

} // namespace
} // namespace qvtest

namespace qvtest {
namespace {

TEST_F(Bodies, ABodysShapeFollowsItsCollidersCentreAndCount) {
    // One centred collider, then an offset one, a second one, and back: the body rests on the
    // floor by whatever shape it has at the moment, and rays find that shape.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
    auto* sphere = ball->GetComponent<SphereCollider>();
    auto settle = [&] {
        Frames(60);
        return ball->transform()->position().y;
    };
    EXPECT_NEAR(settle(), 0.5f, 0.03f);
    sphere->center = {0, 1, 0};
    EXPECT_NEAR(settle(), -0.5f, 0.05f) << "the sphere still rests on the floor, the body a metre lower";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.point.y, 1.f, 0.05f);
    // Each change of shape starts from above the floor, so nothing begins buried in it.
    ball->transform()->SetPosition({0, 1.5f, 0});
    sphere->center = {0, 0, 0};
    EXPECT_NEAR(settle(), 0.5f, 0.05f);
    ball->transform()->SetPosition({0, 2.5f, 0});
    auto* foot = Child(ball, "Foot", {0, -1, 0});
    auto* footBox = foot->AddComponent<BoxCollider>();
    footBox->size = {0.5f, 0.5f, 0.5f};
    EXPECT_NEAR(settle(), 1.25f, 0.05f) << "standing on the child's box";
    DestroyImmediate(foot);
    EXPECT_NEAR(settle(), 0.5f, 0.05f);
    EXPECT_EQ(ball->GetComponent<Rigidbody>()->AttachedColliders().size(), 1u);
}

} // namespace
} // namespace qvtest
