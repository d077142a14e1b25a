// Physics components read from a scene file: every field arrives, the bodies, colliders and
// joints are in the world once the scene wakes, and they behave as ones built in code.
#include <limits>

#include "PhysicsFixture.h"
#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"

using namespace engine;

namespace {

// Set-up runs in a fixed order: the engine starts, the content directory opens, then the scene
// loads. Each test gets a freshly loaded scene and finds its objects by name. A fatal failure in
// SetUp keeps the test body from running.
class PhysicsContentTest : public qvtest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Content::Open(std::string(QV_FIXTURES_DIR) + "/components", error)) << error;
        ASSERT_NE(SceneLoader::LoadScene("Physics"), nullptr);
    }
    void TearDown() override {
        // The engine goes down before the content closes, the reverse of SetUp, so the content is
        // still open while the engine shuts down.
        PhysicsFixture::TearDown();
        Content::Close();
    }
    template <typename T> static T* Get(const char* object) {
        // A missing object and a missing component both give null, so a null result alone doesn't
        // tell which one the scene lacks.
        GameObject* go = GameObject::Find(object);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

TEST_F(PhysicsContentTest, FieldsArriveAndEveryPartIsInTheWorld) {
    auto* crate = Get<Rigidbody>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(crate->mass, 2.f);
    EXPECT_FLOAT_EQ(crate->angularDrag, 0.5f);
    EXPECT_EQ(crate->interpolation, RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(crate->collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_EQ(crate->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(Get<BoxCollider>("Ground")->size, Vector3(20, 1, 20));
    EXPECT_TRUE(Get<BoxCollider>("Zone")->isTrigger);

    auto* lamp = GameObject::Find("Lamp");
    EXPECT_TRUE(lamp->GetComponent<Rigidbody>()->isKinematic);
    auto* capsule = lamp->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction, 0);
    EXPECT_FLOAT_EQ(capsule->height, 1.5f);
    EXPECT_FALSE(capsule->enabled());
    auto* mesh = lamp->GetComponent<MeshCollider>();
    EXPECT_TRUE(mesh->convex);
    // Twelve indices at three per triangle make four faces, which with four vertices fits a
    // tetrahedron.
    EXPECT_EQ(mesh->vertices.size(), 4u);
    EXPECT_EQ(mesh->triangles.size(), 12u);

    Frames(1); // the world takes what woke at its next step, as it does for components added in code
    EXPECT_TRUE(crate->IsInWorld());
    EXPECT_TRUE(Get<BoxCollider>("Ground")->IsInWorld());
    // The capsule is disabled in the scene and must stay out, while the mesh on the same object
    // goes in: each collider enters the world on its own state.
    EXPECT_FALSE(capsule->IsInWorld());
    EXPECT_TRUE(mesh->IsInWorld());
    EXPECT_EQ(mesh->attachedRigidbody(), lamp->GetComponent<Rigidbody>());
    auto* hinge = Get<HingeJoint>("Shade");
    EXPECT_EQ(hinge->connectedBody.Get(), lamp->GetComponent<Rigidbody>());
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_FLOAT_EQ(hinge->maxAngle, 45.f);
    // The force limit arrives as infinity and the torque limit as 500, so one can be unlimited
    // while the other is not.
    EXPECT_EQ(hinge->breakForce, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(hinge->breakTorque, 500.f);
    EXPECT_TRUE(hinge->IsActive());
    // Shade carries a hinge, a character joint and a fixed joint, and all three must be active
    // together.
    auto* character = Get<CharacterJoint>("Shade");
    EXPECT_EQ(character->connectedBody.Get(), lamp->GetComponent<Rigidbody>()); // named by its object
    EXPECT_EQ(character->swingAxis, Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(character->swing2Limit, 25.f);
    EXPECT_TRUE(character->IsActive());
    EXPECT_TRUE(Get<FixedJoint>("Shade")->enableCollision);
    EXPECT_TRUE(Get<FixedJoint>("Shade")->IsActive());
}

TEST_F(PhysicsContentTest, BodyFallsThroughTheTriggerOntoTheGround) {
    auto* crateObject = GameObject::Find("Crate");
    // Both recorders are added before the first frame so that no early contact is missed.
    auto* recorder = crateObject->AddComponent<qvtest::PhysicsRecorder>();
    auto* zone = GameObject::Find("Zone")->AddComponent<qvtest::PhysicsRecorder>();
    // At 0.02 s a frame this is 3 s, enough to fall through the zone and come to rest.
    Frames(150);
    EXPECT_EQ(zone->Count("TriggerEnter:Crate"), 1);
    EXPECT_EQ(zone->Count("TriggerExit:Crate"), 1);
    EXPECT_EQ(recorder->Count("CollisionEnter:Ground"), 1);
    // Resting on the ground's top face (0.5) with its half height (0.5) below its centre.
    EXPECT_NEAR(crateObject->transform()->position().y, 1.f, 0.05f);
}

TEST_F(PhysicsContentTest, CopiesKeepTheirJointsAndUnlimitedForces) {
    GameObject* copy = Instantiate(GameObject::Find("Shade"));
    ASSERT_NE(copy, nullptr);
    auto* hinge = copy->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->breakForce, std::numeric_limits<float>::infinity());
    // Lamp is not what was copied, so the copy's joint must still point at the original Lamp's
    // body.
    EXPECT_EQ(hinge->connectedBody.Get(), GameObject::Find("Lamp")->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->radius, 0.25f);
    // The copy's joint and body are checked only after a step has run.
    Frames(1);
    EXPECT_TRUE(hinge->IsActive());
    EXPECT_TRUE(copy->GetComponent<Rigidbody>()->IsInWorld());
}

} // namespace
