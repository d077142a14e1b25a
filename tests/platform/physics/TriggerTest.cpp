#include <functional>

#include "PhysicsFixture.h"

using namespace engine;

namespace qvtest {
namespace {

class Triggers : public PhysicsFixture {
public:
    // Outlives the engine, whose teardown still delivers exits.
    std::vector<std::string> log;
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

// Logs "enter X" / "exit X" and runs an optional reaction on entry.
struct ScriptedReceiver : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string enterPrefix = "enter ";
    std::function<void(Collider*)> onEnter;
    void OnTriggerEnter(Collider* other) override {
        log->push_back(enterPrefix + other->GetName());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider* other) override { log->push_back("exit " + other->GetName()); }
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
    if (GameObject* visitor = GameObject::Find("Visitor")) {
        EXPECT_EQ(visitor->GetComponent<PhysicsRecorder>()->Folded(), c.visitorSees);
    }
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
    auto* part = Child(root, "Part", {0, 0, 0});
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
    // switches the volume off produces the exits after the enters it is part of. The volume
    // hears nothing more of C: a pickup switched off by its first visitor is not taken twice.
    auto* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    auto* closer = volume->AddComponent<ScriptedReceiver>();
    closer->log = &log;
    closer->onEnter = [volume](Collider* other) {
        if (other->GetName() == "B") volume->GetComponent<BoxCollider>()->SetEnabled(false);
    };
    for (const char* name : {"A", "B", "C"}) MovingVisitor(true, {0, 0, 0})->SetName(name);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "exit A", "exit B"}));
}

TEST_F(Triggers, ACallbackDestroyingColliderAtOnceCutsItsLaterEventsShort) {
    // The volume's first behaviour frees a visitor whose events are still queued, and one
    // visitor under a later behaviour; nothing may reach the freed colliders afterwards.
    auto* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    auto* killer = volume->AddComponent<ScriptedReceiver>();
    killer->log = &log;
    killer->onEnter = [](Collider* other) {
        if (other->GetName() == "A") DestroyImmediate(GameObject::Find("B"));
        if (other->GetName() == "C") DestroyImmediate(other->gameObject());
    };
    auto* after = volume->AddComponent<ScriptedReceiver>();
    after->log = &log;
    after->enterPrefix = "after ";
    for (const char* name : {"A", "B", "C"}) MovingVisitor(true, {0, 0, 0})->SetName(name);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "after A", "enter C"}));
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

namespace qvtest {
namespace {

TEST_F(Triggers, ABodyFallingAsleepInsideAVolumeStaysInside) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* volumeLog = Box("Volume", {0, 0.5f, 0}, {4, 2, 4}, true)->AddComponent<PhysicsRecorder>();
    auto* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
    Frames(300); // six seconds: long enough to fall asleep
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(volumeLog->Folded(), "TriggerEnter:Ball TriggerStay:Ball");
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    Frames(30);
    EXPECT_EQ(volumeLog->Folded(), "TriggerEnter:Ball TriggerStay:Ball TriggerExit:Ball");
}

} // namespace
} // namespace qvtest


namespace qvtest {
namespace {

// Switches a visitor's collider off (or destroys the visitor at once) from Update, and notes
// what the volume had heard at that moment and by LateUpdate.
struct SwitchOff : Behaviour {
    GameObject* visitor = nullptr;
    PhysicsRecorder* volumeLog = nullptr;
    bool destroy = false;
    int frame = 0;
    std::string heardInUpdate = "unset", heardByLateUpdate = "unset";
    void Update() override {
        if (++frame != 3) return;
        if (destroy)
            DestroyImmediate(visitor);
        else
            visitor->GetComponent<SphereCollider>()->SetEnabled(false);
        heardInUpdate = volumeLog->Folded();
    }
    void LateUpdate() override {
        if (frame == 3) heardByLateUpdate = volumeLog->Folded();
    }
};

// Adds a component to whatever object just left it: on a visitor being destroyed, the object
// whose component list the destruction walks.
struct AddOnExit : Behaviour {
    int exits = 0;
    void OnTriggerExit(Collider* other) override {
        ++exits;
        if (other && other->gameObject()) other->gameObject()->AddComponent<PhysicsRecorder>();
    }
};

TEST_F(Triggers, ExitsOfASwitchedOffColliderWaitForTheNextDeliveryOfTheFrame) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed at once" : "disabled");
        GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
        auto* volumeLog = volume->AddComponent<PhysicsRecorder>();
        auto* adder = volume->AddComponent<AddOnExit>();
        GameObject* visitor = MovingVisitor(true, {0, 0, 0});
        auto* switcher = GameObject::Create("Switcher")->AddComponent<SwitchOff>();
        switcher->visitor = visitor;
        switcher->volumeLog = volumeLog;
        switcher->destroy = destroy;
        Frames(4);
        if (destroy) {
            // Destruction waits for no frame: its exits go out once its walks are done.
            EXPECT_EQ(switcher->heardInUpdate, "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor");
        } else {
            EXPECT_EQ(switcher->heardInUpdate, "TriggerEnter:Visitor TriggerStay:Visitor")
                << "no handler runs inside SetEnabled";
            EXPECT_EQ(switcher->heardByLateUpdate, "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor");
        }
        EXPECT_EQ(volumeLog->Folded(), "TriggerEnter:Visitor TriggerStay:Visitor TriggerExit:Visitor");
        EXPECT_EQ(adder->exits, 1);
        DestroyImmediate(volume);
        DestroyImmediate(switcher->gameObject());
        if (!destroy) DestroyImmediate(visitor);
        Frames(1);
    }
}

TEST_F(Triggers, AVisitorSwitchedOffEarlierInTheStepIsNotHeard) {
    // Two members reach a coin in one step; the first one's pickup switches the second off
    // (or deactivates it): the coin hears only the first, and nothing of the second afterwards.
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "object deactivated" : "collider disabled");
        log.clear();
        auto* coin = Box("Coin", {0, 0, 0}, {2, 2, 2}, true);
        auto* pickup = coin->AddComponent<ScriptedReceiver>();
        pickup->log = &log;
        pickup->onEnter = [deactivate](Collider* other) {
            if (other->GetName() != "A") return;
            GameObject* b = GameObject::Find("B");
            if (deactivate)
                b->SetActive(false);
            else
                b->GetComponent<SphereCollider>()->SetEnabled(false);
        };
        GameObject* a = MovingVisitor(true, {0, 0, 0});
        a->SetName("A");
        GameObject* b = MovingVisitor(true, {0, 0, 0});
        b->SetName("B");
        Frames(3);
        EXPECT_EQ(log, (std::vector<std::string>{"enter A"}));
        EXPECT_EQ(b->GetComponent<PhysicsRecorder>()->Folded(), "") << "neither side hears of the pair";
        for (GameObject* go : {coin, a, b}) DestroyImmediate(go);
        Frames(1);
    }
}

TEST_F(Triggers, ListenersAddedDuringAContactHearItFromThen) {
    // Nobody listens while the ball settles on the floor; a recorder added later hears the
    // contact going on, with its contact points, and its end.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
    Frames(10);
    auto* recorder = ball->AddComponent<PhysicsRecorder>();
    Frames(2);
    EXPECT_EQ(recorder->Folded(), "CollisionStay:Floor");
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    Frames(10);
    EXPECT_EQ(recorder->Folded(), "CollisionStay:Floor CollisionExit:Floor");
    // A component whose concrete type the engine never saw is asked about every callback.
    auto* floorLog = new PhysicsRecorder();
    GameObject::Find("Floor")->AddComponentObject(std::unique_ptr<Component>(floorLog));
    Frames(60); // back down after a second
    EXPECT_EQ(floorLog->Folded(), "CollisionEnter:Ball CollisionStay:Ball");
    ASSERT_FALSE(floorLog->collisions.empty());
    EXPECT_FALSE(floorLog->collisions[0].contacts.empty());
}

} // namespace
} // namespace qvtest
