/*
 * Runs small scene components through simulated frames or direct calls and checks what they do to
 * transforms, bodies, renderers and listeners. Objects come from inline JSON when a test sets
 * serialized fields by name, and from AddComponent when it wires them in code. The expected
 * numbers rest on a frame step of 1/60 second. Where a component does its work on activation, its
 * object stays inactive until the fields and neighbours are in place. Loops over cases destroy
 * their object at once, so that it takes no part in the next case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/components/AttachedSceneObject.h"
#include "core/components/AutoRotationComponent.h"
#include "core/components/CommonCollisionEntity.h"
#include "core/components/DynamicTrigger.h"
#include "core/components/NotifyMeWhenDisabledScript.h"
#include "core/components/RendererComponents.h"
#include "core/components/RigidbodyClamper.h"
#include "core/components/RotatableSceneObject.h"
#include "core/components/SimpleSceneObjects.h"
#include "core/components/TransformInterpolator.h"
#include "core/components/FromContent.h"
#include "platform/engine/runtime/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace qv;
using engine::GameObject;
using engine::Vector3;

namespace {

// Adds two shortcuts to the engine fixture: Make builds a hierarchy in the test scene, and any
// content error fails the test there. Yaw reads the local y angle in degrees.
class SmallSceneComponents : public qvtest::EngineFixture {
protected:
    GameObject* Make(const char* json) { return coretest::FromContent(*engine, scene, json); }
    static float Yaw(GameObject* go) { return go->transform()->localEulerAngles().y; }
};

// The cases cross the update type with the time scale. The default type turns by 50 degrees per
// second and stops at scale 0, type 3 keeps turning at scale 0, and type 0 does not turn at all,
// even with a speed set.
TEST_F(SmallSceneComponents, AutoRotationFollowsItsClock) {
    struct Case {
        const char* json;
        float timeScale;
        float expectedDegreesPerSecond;
    } cases[] = {
        {R"({"id": 1, "components": [{"type": "AutoRotationComponent", "id": 2}]})", 1, 50},
        {R"({"id": 1, "components": [{"type": "AutoRotationComponent", "id": 2}]})", 0, 0},
        {R"({"id": 1, "components": [{"type": "AutoRotationComponent", "id": 2, "_updateType": 3}]})", 0, 50},
        {R"({"id": 1, "components": [{"type": "AutoRotationComponent", "id": 2, "_speed": -20, "_updateType": 0}]})", 1, 0},
    };
    for (const Case& c : cases) {
        GameObject* go = Make(c.json);
        engine::Time::SetTimeScale(c.timeScale);
        // The first frame lets the component start, so only the following 30 frames are measured.
        Frames(1);
        const float before = Yaw(go);
        Frames(30);
        float turned = Yaw(go) - before;
        // Angles wrap at a full turn, so the raw difference can be off by 360. Going from 350 to
        // 15 gives -335, which becomes 25. This works as long as the real turn stays below half a
        // circle.
        if (turned < -180) turned += 360;
        if (turned > 180) turned -= 360;
        // 30 frames are half a second, so 50 degrees per second must give 25 degrees.
        EXPECT_NEAR(turned, c.expectedDegreesPerSecond * 0.5f, 0.05f) << c.json << " at scale " << c.timeScale;
        engine::DestroyImmediate(go);
    }
    engine::Time::SetTimeScale(1);
}

TEST_F(SmallSceneComponents, AttachedObjectFollowsItsTargetAndStopsWhenTheTargetIsDestroyed) {
    // The ids exist only to link objects within this text: _target refers to id 10, the first
    // child.
    GameObject* root = Make(R"({"id": 1, "children": [
        {"id": 10, "name": "Target"},
        {"id": 20, "name": "Follower", "components": [{"type": "AttachedSceneObject", "id": 21, "_target": {"ref": 10},
                                                      "_shouldAttachRotation": false}]}]})");
    GameObject* target = root->Child(0);
    GameObject* follower = root->Child(1);
    // Position and rotation both change, so one frame shows that the first is followed and the
    // second is ignored.
    target->transform()->SetPosition({3, 4, 5});
    target->transform()->SetRotation(engine::math::Euler({0, 90, 0}));
    Frames(1);
    EXPECT_EQ(follower->transform()->position(), Vector3(3, 4, 5));
    EXPECT_NEAR(Yaw(follower), 0, 1e-3) << "rotation is not copied when switched off";

    follower->SetActive(false);
    target->transform()->SetPosition({7, 7, 7});
    Frames(1);
    EXPECT_EQ(follower->transform()->position(), Vector3(3, 4, 5)) << "a disabled follower is off the hub";

    // Enabling the follower again must bring it back to the hub, so it catches up with the move it
    // missed.
    follower->SetActive(true);
    Frames(1);
    EXPECT_EQ(follower->transform()->position(), Vector3(7, 7, 7));
    engine::Destroy(target);
    // The frames let the destruction take effect and give the follower a chance to react to the
    // lost target.
    Frames(2);
    EXPECT_EQ(follower->GetComponent<AttachedSceneObject>()->CurrentTarget(), nullptr);
    EXPECT_EQ(follower->transform()->position(), Vector3(7, 7, 7)) << "it stays where the target last was";
}

TEST_F(SmallSceneComponents, RotatableObjectTurnsInItsSpaceFromTheHub) {
    GameObject* go = Make(R"({"id": 1, "components": [{"type": "RotatableSceneObject", "id": 2, "_rotateVector": [0, 60, 0]}]})");
    Frames(60);
    // At 60 degrees per second each frame adds one degree. The tolerance of 0.1 therefore fails if
    // even one of the 60 frames is missed.
    EXPECT_NEAR(Yaw(go), 60, 0.1f);
    auto* rotatable = go->GetComponent<RotatableSceneObject>();
    rotatable->SetEnabled(false);
    // If it were still turning, these frames would add 10 degrees.
    Frames(10);
    EXPECT_NEAR(Yaw(go), 60, 0.1f);
}

// The limit applies to the length of the vector, and the direction is kept. (6, 8, 0) has length
// 10, so a limit of 5 halves it to (3, 4, 0), while (3, 4, 0) is exactly at the limit and stays as
// it is.
TEST_F(SmallSceneComponents, RigidbodyClamperScalesOnlyVectorsOverTheLimit) {
    struct Case {
        Vector3 velocity;
        Vector3 expected;
    } cases[] = {{{3, 4, 0}, {3, 4, 0}}, {{6, 8, 0}, {3, 4, 0}}, {{0, 0, -10}, {0, 0, -5}}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Body");
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        go->AddComponent<engine::SphereCollider>();
        auto* clamper = go->AddComponent<RigidbodyClamper>();
        clamper->SetRigidbody(body);
        // The None entry has a maximum of 0, so treating it as a real limit would stop the body
        // and fail the first case.
        clamper->SetClampInfos({{ClampType::Velocity, 5}, {ClampType::None, 0}});
        body->SetVelocity(c.velocity);
        // The call is made directly and no frame runs, so no physics step can change the velocity
        // between setting and reading it.
        clamper->FixedUpdate();
        const Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4);
        engine::DestroyImmediate(go);
    }
}

// Two angular entries compete, and the body takes the 3 of the first. Changing the limit later
// updates the stored entry but not the body, so the value is applied once at the start.
TEST_F(SmallSceneComponents, RigidbodyClamperSetsMaxAngularVelocityOnceAndSwitchesOffWithoutBody) {
    GameObject* go = Make(R"({"id": 1, "components": [
        {"type": "Rigidbody", "id": 2},
        {"type": "RigidbodyClamper", "id": 3, "_rigidbody": {"ref": 2},
         "_clampInfos": [{"Type": 2, "MaxValue": 3}, {"Type": 2, "MaxValue": 9}]}]})");
    auto* body = go->GetComponent<engine::Rigidbody>();
    auto* clamper = go->GetComponent<RigidbodyClamper>();
    EXPECT_FLOAT_EQ(body->maxAngularVelocity, 3) << "the first angular entry";
    clamper->SetClampAngularVelocity(1);
    EXPECT_FLOAT_EQ(body->maxAngularVelocity, 3);
    EXPECT_FLOAT_EQ(clamper->ClampInfos()[1].MaxValue, 1);

    // Without a body there is nothing to clamp, and the component has to switch itself off within
    // a few frames.
    auto* orphan = GameObject::Create("Orphan")->AddComponent<RigidbodyClamper>();
    Frames(3);
    EXPECT_FALSE(orphan->enabled());
}

// Each order step moves the object by 0.001 on local y: from 1, an order of 20 gives 1.02 and -20
// gives 0.98. The renderer receives the same order unchanged.
TEST_F(SmallSceneComponents, SortingOrderRaisesOrLowersByItsOrder) {
    for (int order : {20, -20}) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetLocalPosition({0, 1, 0});
        // While the object is inactive, the order can be set and the renderer added before
        // SortingOrder acts on them.
        go->SetActive(false);
        auto* sorting = go->AddComponent<SortingOrder>();
        sorting->sortingRender = order;
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        go->SetActive(true);
        EXPECT_NEAR(go->transform()->localPosition().y, 1 + order * 0.001f, 1e-6);
        EXPECT_EQ(renderer->sortingOrder, order);
        engine::DestroyImmediate(go);
    }
}

// Two renderers share one material, and only B has a cloner. B must end with a material of its
// own, while A keeps the shared one.
TEST_F(SmallSceneComponents, MaterialClonerGivesTheRendererPrivateCopies) {
    auto shared = std::make_shared<engine::Material>();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // The cloner works when B becomes active, so the material list has to be filled before that.
    b->SetActive(false);
    a->AddComponent<engine::MeshRenderer>()->sharedMaterials = {shared, nullptr};
    auto* rendererB = b->AddComponent<engine::MeshRenderer>();
    rendererB->sharedMaterials = {shared, nullptr};
    b->AddComponent<MaterialCloner>();
    b->SetActive(true);
    ASSERT_EQ(rendererB->sharedMaterials.size(), 2u);
    EXPECT_NE(rendererB->sharedMaterials[0], shared);
    // An empty slot stays empty and keeps its place, so the slot indices still match.
    EXPECT_EQ(rendererB->sharedMaterials[1], nullptr);
    EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->sharedMaterials[0], shared);
}

TEST_F(SmallSceneComponents, CollisionEntitySwitchActivityMeansSimulated) {
    GameObject* go = GameObject::Create("Prop");
    auto* collider = go->AddComponent<engine::BoxCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    auto* entity = go->AddComponent<CommonCollisionEntity>();
    // The entity gets its collider and body from this call and acts on them in SwitchActivity.
    entity->Setup(collider, body, entity);
    entity->SwitchActivity(false);
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(body->detectCollisions);
    // The kinematic flag is the reverse of the activity: false sets it and true clears it.
    EXPECT_TRUE(body->isKinematic) << "inactive is not simulated";
    entity->SwitchActivity(true);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(body->detectCollisions);
    EXPECT_FALSE(body->isKinematic) << "active is simulated";
}

// Uses real physics instead of calling the handler. The ball starts 5 units above the trigger,
// outside it, and is then moved to its centre.
TEST_F(SmallSceneComponents, CollisionEntityRelaysRealTriggerEntries) {
    GameObject* prop = GameObject::Create("Prop");
    auto* trigger = prop->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    auto* entity = prop->AddComponent<CommonCollisionEntity>();
    int entered = 0;
    entity->TriggerEnteredEvent.Subscribe([&](engine::Collider*) { ++entered; });
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 5, 0});
    ball->AddComponent<engine::SphereCollider>();
    auto* body = ball->AddComponent<engine::Rigidbody>();
    // A kinematic body does not fall, so the ball enters only when the test moves it.
    body->isKinematic = true;
    Frames(3);
    EXPECT_EQ(entered, 0);
    ball->transform()->SetPosition({0, 0, 0});
    Frames(3);
    // The ball stays inside for three frames but is counted once, because the event marks the
    // entry and not the stay.
    EXPECT_EQ(entered, 1);
}

// Records the calls in order, so a test can compare the whole sequence and not just a count.
struct Listener : engine::Behaviour, IDynamicTriggerListener {
    std::vector<std::string> log;
    void OnDynamicTriggerEnter(engine::Collider*) override { log.push_back("enter"); }
    void OnDynamicTriggerExit(engine::Collider*) override { log.push_back("exit"); }
};

// Disabling the trigger sends an exit to the tracked listeners, and enabling it sends a new enter
// to those still inside. The trigger callbacks are called by hand, so the order of events does not
// depend on physics.
TEST_F(SmallSceneComponents, DynamicTriggerReplaysEntriesOnlyForListenersStillInside) {
    GameObject* zone = GameObject::Create("Zone");
    auto* zoneCollider = zone->AddComponent<engine::BoxCollider>();
    zoneCollider->isTrigger = true;
    auto* trigger = zone->AddComponent<DynamicTrigger>();
    GameObject* stays = GameObject::Create("Stays");
    auto* staysCollider = stays->AddComponent<engine::SphereCollider>();
    auto* staysListener = stays->AddComponent<Listener>();
    GameObject* leaves = GameObject::Create("Leaves");
    auto* leavesCollider = leaves->AddComponent<engine::SphereCollider>();
    auto* leavesListener = leaves->AddComponent<Listener>();
    GameObject* plain = GameObject::Create("Plain");
    auto* plainCollider = plain->AddComponent<engine::SphereCollider>();

    trigger->OnTriggerEnter(staysCollider);
    trigger->OnTriggerEnter(leavesCollider);
    trigger->OnTriggerEnter(plainCollider);
    EXPECT_EQ(trigger->ListenerCount(), 2) << "colliders without a listener are ignored";
    trigger->SetEnabled(false);
    // An exit while disabled still has to remove the listener from the tracked set. Otherwise
    // enabling would send it an enter although it has left.
    trigger->OnTriggerExit(leavesCollider);
    trigger->SetEnabled(true);
    EXPECT_EQ(staysListener->log, (std::vector<std::string>{"enter", "exit", "enter"}));
    EXPECT_EQ(leavesListener->log, (std::vector<std::string>{"enter", "exit"})) << "left while disabled: told nothing more";

    // The listener dies with its object, so its log had to be compared before this line. The
    // trigger still tracks it and must notice the loss when it is disabled.
    engine::DestroyImmediate(stays);
    trigger->SetEnabled(false);
    EXPECT_EQ(trigger->ListenerCount(), 0) << "a destroyed listener is dropped, not called";
    EXPECT_FALSE(trigger->IsTracking());
}

// A subscription is used up by the first notification. The second SetActive(false) finds no
// subscriber, so the count stays at 1 until the handler is added again.
TEST_F(SmallSceneComponents, NotifyWhenDisabledTellsOnceUnlessSubscribedAgain) {
    GameObject* go = GameObject::Create("Notify");
    auto* notify = go->AddComponent<NotifyMeWhenDisabledScript>();
    int heard = 0;
    auto handler = [&](NotifyMeWhenDisabledScript* who) {
        EXPECT_EQ(who, notify);
        ++heard;
    };
    notify->OnDisableEvent.Subscribe(handler);
    go->SetActive(false);
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_EQ(heard, 1);
    go->SetActive(true);
    notify->OnDisableEvent.Subscribe(handler);
    // Disabling just the component must notify too, not only deactivating its object.
    notify->SetEnabled(false);
    EXPECT_EQ(heard, 2);
}

TEST_F(SmallSceneComponents, TransformInterpolatorSmoothsOtherCodesMoves) {
    GameObject* go = Make(R"({"id": 1, "components": [{"type": "TransformInterpolator", "id": 2,
        "_interpolatePositionFactor": 0.5, "_defaultInterpolateTime": 1, "_shouldInterpolateChildTransforms": false}]})");
    auto* interpolator = go->GetComponent<TransformInterpolator>();
    EXPECT_FALSE(interpolator->enabled()) << "idle until asked";
    // The object is still at the origin when smoothing begins, so the first step starts from x =
    // 0.
    interpolator->Refresh();
    interpolator->Interpolate();
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        // Plays the part of other code that writes the final position in every frame. The
        // component then moves the object only half of the way from where it last was: 0 to 5,
        // then 7.5, then 8.75.
        go->transform()->SetLocalPosition({10, 0, 0});
        Frames(1);
        xs.push_back(go->transform()->localPosition().x);
    }
    EXPECT_NEAR(xs[0], 5, 1e-4);
    EXPECT_NEAR(xs[1], 7.5, 1e-4);
    EXPECT_NEAR(xs[2], 8.75, 1e-4);
    // Together with the three frames above this makes 1.05 s, just past the interpolation time of
    // 1 s.
    Frames(60);
    EXPECT_FALSE(interpolator->enabled()) << "idle again when its time ran out";
}

TEST_F(SmallSceneComponents, AutoDestroyRemovesItsObjectAfterTheDelay) {
    GameObject* go = Make(R"({"id": 1, "components": [{"type": "AutoDestroySceneObject", "id": 2, "_destroyTime": 0.5}]})");
    // The reference turns false once the object is destroyed, which the raw pointer could not
    // show.
    engine::Ref<GameObject> ref(go);
    // The delay of 0.5 s is 30 frames, so the object is still there after 20 and gone after 40.
    Frames(20);
    EXPECT_TRUE(ref);
    Frames(20);
    EXPECT_FALSE(ref);
}

} // namespace
