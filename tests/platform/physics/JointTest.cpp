/*
 * Ties pairs of bodies together with fixed, hinge and character joints and checks how they move,
 * break and come apart. Each test builds its objects, sets the joint's fields, runs frames so the
 * physics step acts on them, then reads positions back from the transforms. Breaks are observed
 * through the recorder on the object that owns the joint. A broken joint is removed from its
 * object, so tests ask the object for the component afterwards.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"

using namespace engine;

namespace qvtest {
namespace {

// The pointers are filled by Hold and stay null in tests that build their own bodies.
class Joints : public PhysicsFixture {
protected:
    // A kinematic hand holding a dynamic weight one unit below it.
    void Hold() {
        hand = GameObject::Create("Hand");
        hand->transform()->SetPosition({0, 5, 0});
        hand->AddComponent<Rigidbody>()->isKinematic = true;
        hand->AddComponent<SphereCollider>()->radius = 0.1f;
        handLog = hand->AddComponent<PhysicsRecorder>();
        // The gap between the surfaces is 1 - 0.1 - 0.3 = 0.6, so the spheres don't touch and only
        // the joint holds the weight up.
        weight = Ball("Weight", {0, 4, 0}, 0.3f);
        joint = hand->AddComponent<FixedJoint>();
        joint->connectedBody = weight->GetComponent<Rigidbody>();
    }
    GameObject* hand = nullptr;
    GameObject* weight = nullptr;
    PhysicsRecorder* handLog = nullptr;
    FixedJoint* joint = nullptr;
};

TEST_F(Joints, FixedJointHoldsUntilItsBreakForceIsSetToZero) {
    Hold();
    Frames(30);
    EXPECT_TRUE(joint->IsActive());
    EXPECT_NEAR(weight->transform()->position().y, 4.f, 0.02f);
    // The joint carries the weight along with the hand.
    for (int i = 0; i < 20; ++i) {
        // Twenty moves of 0.05 add up to 1, the x expected of the weight below. One move per frame
        // drags it in small steps.
        hand->transform()->Translate({0.05f, 0, 0}, Space::World);
        Frames(1);
    }
    Frames(10);
    EXPECT_NEAR(weight->transform()->position().x, 1.f, 0.05f);

    joint->breakForce = 0;
    // The handle is taken before the break because it turns empty when the component is destroyed,
    // which the raw pointer can't show.
    Ref<FixedJoint> handle(joint);
    Frames(1); // the next step removes it and reports it
    EXPECT_EQ(handLog->jointBreaks, (std::vector<float>{0.f}));
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_EQ(hand->GetComponent<FixedJoint>(), nullptr);
    // In 0.6 s of free fall the weight drops about 0.5 * 9.81 * 0.36 = 1.8, from 4 to about 2.2.
    Frames(30);
    EXPECT_LT(weight->transform()->position().y, 3.f);
    EXPECT_EQ(handLog->jointBreaks.size(), 1u);
}

TEST_F(Joints, BreaksWhenTheForceExceedsTheLimitAndNotBefore) {
    Hold();
    joint->breakForce = 50.f; // the weight pulls with about 1 kg * 9.81
    Frames(20);
    EXPECT_TRUE(joint->IsActive());
    EXPECT_NEAR(glm::length(joint->currentForce()), 9.81f, 2.f);
    // The load becomes 20 * 9.81, about 196, well over 50. The value reported is the limit, not
    // the load.
    weight->GetComponent<Rigidbody>()->mass = 20.f;
    Frames(5);
    EXPECT_EQ(handLog->jointBreaks, (std::vector<float>{50.f}));
    EXPECT_EQ(hand->GetComponent<FixedJoint>(), nullptr);
}

TEST_F(Joints, AJointWithoutABodyOfItsOwnGetsOne) {
    // The capture must exist before the joint is added, since the warning is checked before any
    // frame runs.
    LogCapture capture;
    auto* weight = Ball("Weight", {0, 4, 0}, 0.3f);
    auto* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({0, 5, 0});
    auto* joint = holder->AddComponent<FixedJoint>();
    joint->connectedBody = weight->GetComponent<Rigidbody>();
    ASSERT_NE(holder->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "one was added"), 1);
    Frames(2);
    EXPECT_TRUE(joint->IsActive());
}

TEST_F(Joints, DestroyingEitherBodyTakesTheJointOutSafely) {
    Hold();
    Frames(5);
    Destroy(weight);
    Frames(5);
    // The joint lives on the hand, so it can still be read here. Losing the other body makes it
    // inactive without reporting a break.
    EXPECT_FALSE(joint->IsActive());
    EXPECT_TRUE(handLog->jointBreaks.empty());
    Destroy(hand);
    Frames(2);
}

TEST_F(Joints, HingeTurnsAboutItsAxisWithinLimits) {
    auto* door = GameObject::Create("Door");
    door->transform()->SetPosition({0.5f, 1, 0});
    auto* box = door->AddComponent<BoxCollider>();
    box->size = {1, 2, 0.1f};
    auto* body = door->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* hinge = door->AddComponent<HingeJoint>();
    // The door is centred at x = 0.5 and 1 wide, so this local anchor puts the hinge line at x =
    // 0.
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 1, 0};
    hinge->useLimits = true;
    hinge->minAngle = -30;
    hinge->maxAngle = 30;
    Frames(2);
    // The push lands on the far edge, one unit from the hinge line, so it turns the door.
    body->AddForceAtPosition({0, 0, 20}, {1, 1, 0}, ForceMode::Impulse);
    Frames(60);
    const Vector3 p = door->transform()->position();
    // Still hanging on the hinge line at x = 0 and only turned up to the limit.
    EXPECT_NEAR(glm::length(Vector3(p.x, 0, p.z)), 0.5f, 0.05f);
    EXPECT_NEAR(p.y, 1.f, 0.05f);
    // The angle of the door's centre about the hinge line may pass the 30 degree limit by up to 6.
    EXPECT_LT(std::abs(std::atan2(p.z, p.x)) * math::Rad2Deg, 36.f);
    // Without this a door that never moved would pass. 0.1 at a radius of 0.5 is a turn of about
    // 11.5 degrees.
    EXPECT_GT(std::abs(p.z), 0.1f);
}

TEST_F(Joints, CharacterJointKeepsALimbAttached) {
    auto* upper = Ball("Upper", {0, 5, 0}, 0.2f);
    upper->GetComponent<Rigidbody>()->isKinematic = true;
    auto* lower = Ball("Lower", {0, 4.5f, 0}, 0.2f);
    auto* joint = lower->AddComponent<CharacterJoint>();
    joint->connectedBody = upper->GetComponent<Rigidbody>();
    // The anchor lies at 4.5 + 0.5 = 5, the upper ball's centre, so the lower ball must stay 0.5
    // from that point as it swings.
    joint->anchor = {0, 0.5f, 0};
    joint->axis = {0, 1, 0};
    joint->swingAxis = {1, 0, 0};
    Frames(2);
    lower->GetComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Frames(100);
    EXPECT_NEAR(glm::distance(lower->transform()->position(), Vector3(0, 5, 0)), 0.5f, 0.05f);
}

} // namespace
} // namespace qvtest
