#include <functional>

#include "PhysicsFixture.h"

using namespace engine;

namespace qvtest {
namespace {

class Triggers : public PhysicsFixture {
public:
    using PhysicsFixture::Box;
    using PhysicsFixture::Frames;
};

// A trigger volume at the origin (2 x 2 x 2) and one scenario acting on a "Visitor".
struct TriggerCase {
    const char* name;
    std::function<void(Triggers&, GameObject* volume, PhysicsRecorder* volumeLog)> run;
    const char* volumeSees;  // the volume's folded log
    const char* visitorSees; // the visitor's folded log ("" when it is gone)
};

GameObject* MovingVisitor(bool kinematic, Vector3 at) {
    auto* go = GameObject::Create("Visitor");
    go->transform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* body = go->AddComponent<Rigidbody>();
    body->isKinematic = kinematic;
    body->useGravity = false;
    go->AddComponent<PhysicsRecorder>();
    return go;
}

const TriggerCase kCases[] = {
    {"DynamicBodyPassesThrough",
     [](Triggers& t, GameObject*, PhysicsRecorder*) {
         auto* v = MovingVisitor(false, {-3, 0, 0});
         v->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
         t.Frames(60);
     },
     "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor",
     "TriggerEnter:Volume TriggerStay:Volume TriggerExit:Volume"},
    {"KinematicBodyMovedByItsTransform",
     [](Triggers& t, GameObject*, PhysicsRecorder*) {
         auto* v = MovingVisitor(true, {-3, 0, 0});
         for (int i = 0; i < 60; ++i) {
             v->transform()->Translate({0.2f, 0, 0}, Space::World);
             t.Frames(1);
         }
     },
     "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor",
     "TriggerEnter:Volume TriggerStay:Volume TriggerExit:Volume"},
    {"BodylessTriggerMovedByTransformThroughKinematicBody",
     [](Triggers& t, GameObject* volume, PhysicsRecorder*) {
         // The volume is a character here: a kinematic body; the visitor is a bullet without one.
         auto* body = volume->AddComponent<Rigidbody>();
         body->isKinematic = true;
         auto* bullet = GameObject::Create("Visitor");
         bullet->transform()->SetPosition({0, 0, -4});
         auto* c = bullet->AddComponent<SphereCollider>();
         c->radius = 0.1f;
         c->isTrigger = true;
         bullet->AddComponent<PhysicsRecorder>();
         for (int i = 0; i < 40; ++i) {
             bullet->transform()->Translate({0, 0, 0.25f}, Space::World);
             t.Frames(1);
         }
     },
     "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor",
     "TriggerEnter:Volume TriggerStay:Volume TriggerExit:Volume"},
    {"ColliderDisabledInsideTheVolume",
     [](Triggers& t, GameObject*, PhysicsRecorder*) {
         auto* v = MovingVisitor(true, {0, 0, 0});
         t.Frames(3);
         v->GetComponent<SphereCollider>()->SetEnabled(false);
         t.Frames(3);
     },
     "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor",
     "TriggerEnter:Volume TriggerStay:Volume TriggerExit:Volume"},
    {"ObjectDeactivatedInsideTheVolume",
     [](Triggers& t, GameObject*, PhysicsRecorder*) {
         auto* v = MovingVisitor(false, {0, 0, 0});
         t.Frames(3);
         v->SetActive(false);
         t.Frames(3);
     },
     "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor",
     "TriggerEnter:Volume TriggerStay:Volume TriggerExit:Volume"},
    {"ObjectDestroyedInsideTheVolume",
     [](Triggers& t, GameObject*, PhysicsRecorder*) {
         auto* v = MovingVisitor(true, {0, 0, 0});
         t.Frames(3);
         Destroy(v);
         t.Frames(3);
         EXPECT_EQ(GameObject::Find("Visitor"), nullptr);
     },
     "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor", ""},
    {"TriggerColliderDisabledAroundAVisitor",
     [](Triggers& t, GameObject* volume, PhysicsRecorder*) {
         MovingVisitor(true, {0, 0, 0});
         t.Frames(3);
         volume->GetComponent<BoxCollider>()->SetEnabled(false);
         t.Frames(3);
         volume->GetComponent<BoxCollider>()->SetEnabled(true);
         t.Frames(1);
     },
     "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor TriggerEnter:Visitor",
     "TriggerEnter:Volume TriggerStay:Volume TriggerExit:Volume TriggerEnter:Volume"},
    {"LayersTheMatrixExcludes",
     [](Triggers& t, GameObject* volume, PhysicsRecorder*) {
         LayerMask::SetLayerName(8, "Characters");
         LayerMask::SetLayerName(9, "Hazards");
         Physics::IgnoreLayerCollision(8, 9);
         volume->SetLayer(LayerMask::NameToLayer("Hazards"));
         auto* v = MovingVisitor(false, {-3, 0, 0});
         v->SetLayer(LayerMask::NameToLayer("Characters"));
         v->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
         t.Frames(60);
     },
     "", ""},
    {"LayerPairAllowedAgainAtRunTime",
     [](Triggers& t, GameObject* volume, PhysicsRecorder*) {
         Physics::IgnoreLayerCollision(8, 9);
         volume->SetLayer(9);
         auto* v = MovingVisitor(true, {0, 0, 0});
         v->SetLayer(8);
         t.Frames(3);
         Physics::IgnoreLayerCollision(8, 9, false);
         t.Frames(1);
     },
     "TriggerEnter:Visitor", "TriggerEnter:Volume"},
    {"TwoStaticCollidersNeverMeet",
     [](Triggers& t, GameObject*, PhysicsRecorder*) {
         auto* wall = t.Box("Visitor", {0, 0, 0}, {1, 1, 1});
         wall->AddComponent<PhysicsRecorder>();
         t.Frames(5);
     },
     "", ""},
};

class TriggerCases : public Triggers, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerCases, EnterStayExit) {
    const TriggerCase& c = GetParam();
    GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    auto* volumeLog = volume->AddComponent<PhysicsRecorder>();
    c.run(*this, volume, volumeLog);
    EXPECT_EQ(volumeLog->Folded(), c.volumeSees);
    if (GameObject* visitor = GameObject::Find("Visitor"))
        EXPECT_EQ(visitor->GetComponent<PhysicsRecorder>()->Folded(), c.visitorSees);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    auto* root = GameObject::Create("Root");
    root->transform()->SetPosition({-3, 0, 0});
    auto* rootLog = root->AddComponent<PhysicsRecorder>();
    auto* body = root->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* part = GameObject::Create("Part");
    part->transform()->SetParent(root->transform(), false);
    part->transform()->SetLocalPosition({0, 0, 0});
    part->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* partLog = part->AddComponent<PhysicsRecorder>();
    Frames(1);
    EXPECT_EQ(part->GetComponent<SphereCollider>()->attachedRigidbody(), body);
    body->SetVelocity({10, 0, 0});
    Frames(60);
    EXPECT_EQ(partLog->Folded(), "TriggerEnter:Volume TriggerStay:Volume TriggerExit:Volume");
    EXPECT_EQ(rootLog->Folded(), "TriggerEnter:Volume TriggerStay:Volume TriggerExit:Volume");
    // The part rode along with the body.
    EXPECT_GT(part->transform()->position().x, 5.f);
}

TEST_F(Triggers, CallbacksFollowTheStepAndDisablingInsideACallbackIsSafe) {
    // Three visitors overlap at once: callbacks come in creation order, and a callback that
    // switches the volume off produces the exits after the enters it is part of.
    auto* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    struct Closer : Behaviour {
        std::vector<std::string>* log;
        void OnTriggerEnter(Collider* other) override {
            log->push_back("enter " + other->GetName());
            if (other->GetName() == "B") GetComponent<BoxCollider>()->SetEnabled(false);
        }
        void OnTriggerExit(Collider* other) override { log->push_back("exit " + other->GetName()); }
    };
    std::vector<std::string> log;
    volume->AddComponent<Closer>()->log = &log;
    for (const char* name : {"A", "B", "C"}) {
        auto* v = MovingVisitor(true, {0, 0, 0});
        v->SetName(name);
    }
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "enter C", "exit A", "exit B", "exit C"}));
}

TEST_F(Triggers, NothingHappensWhileTimeStandsStill) {
    auto* volumeLog = Box("Volume", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<PhysicsRecorder>();
    auto* v = MovingVisitor(true, {-3, 0, 0});
    Frames(2);
    const int steps = World().StepCount();
    Time::SetTimeScale(0);
    v->transform()->SetPosition({0, 0, 0});
    Frames(10);
    EXPECT_EQ(World().StepCount(), steps);
    EXPECT_EQ(volumeLog->Folded(), "");
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(volumeLog->Folded(), "TriggerEnter:Visitor");
}

} // namespace
} // namespace qvtest
