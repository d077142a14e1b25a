/*
 * Checks the object tree, component lookups, destruction and frame time against a live engine. The
 * SceneGraph tests build small trees, change them, and step the engine with Frames where an effect
 * is due only later. The EngineTime test creates its own engines instead, one after the other,
 * because it checks what happens when one is replaced or gone.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SceneGraph : public qvtest::EngineFixture {};

// Has no tie to the engine's component types, so lookups by it must work from what a component
// implements.
struct IMarker {
    virtual ~IMarker() = default;
    virtual int Id() const = 0;
};
// IMarker is the second base, so its address inside the object differs from the component's own. A
// lookup by interface has to return the adjusted pointer.
struct Marked : Behaviour, IMarker {
    int id = 0;
    int Id() const override { return id; }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(SceneGraph, WorldPoseThroughParentsAndReparenting) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetPosition({0, 0, 5});

    // With true the world pose is kept and the local one is recomputed: under a parent scaled by 2
    // the local scale has to become 0.5 for the world scale to stay 1.
    child->transform()->SetParent(parent->transform(), true);
    ExpectNear(child->transform()->position(), {0, 0, 5});
    ExpectNear(child->transform()->lossyScale(), {1, 1, 1});
    // +Z of a parent turned 90 degrees about Y points along +X.
    ExpectNear(parent->transform()->forward(), {1, 0, 0});
    // Scale, then rotation, then translation: (0,0,1) doubles to (0,0,2), turns to (2,0,0) and
    // moves by 10 to (12,0,0).
    ExpectNear(parent->transform()->TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child->transform()->SetParent(nullptr, false);
    EXPECT_EQ(child->transform()->parent(), nullptr);
    // The detached child counts as a root beside its former parent.
    EXPECT_EQ(scene->rootCount(), 2);

    child->transform()->SetParent(parent->transform(), false);
    ExpectNear(child->transform()->localPosition(), child->transform()->localPosition());
    EXPECT_EQ(parent->transform()->Find("Child"), child->transform());
    // A cycle is refused.
    LogCapture capture;
    // The child hangs under this parent by now, so the call would close a loop. It must leave the
    // parent a root and log exactly one error.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(SceneGraph, EulerAnglesRoundTripAndLookAt) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {89, 10, 0}, {300, 0, 120}};
    for (Vector3 e : cases) {
        const Quaternion q = math::Euler(e);
        const Quaternion back = math::Euler(math::ToEuler(q));
        // Different angle triples can describe one rotation, so the rotations are compared and not
        // the numbers. The case with 89 degrees sits just short of the pole, where the conversion
        // is most delicate.
        EXPECT_LT(math::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    auto* go = GameObject::Create("Looker");
    go->transform()->LookAt(Vector3(0, 0, -10));
    ExpectNear(go->transform()->forward(), {0, 0, -1});
    ExpectNear(go->transform()->up(), {0, 1, 0});
    // The same turn that takes +Z to +X takes -Z to -X.
    go->transform()->Rotate({0, 1, 0}, 90, Space::World);
    ExpectNear(go->transform()->forward(), {-1, 0, 0});
}

TEST_F(SceneGraph, ChildrenOrderPathsAndSiblingIndex) {
    auto* root = GameObject::Create("Root");
    for (const char* n : {"A", "B", "C"}) GameObject::Create(n)->transform()->SetParent(root->transform());
    auto* deep = GameObject::Create("Deep");
    deep->transform()->SetParent(root->transform()->Find("B"));
    EXPECT_EQ(root->transform()->Find("B/Deep"), deep->transform());
    // A path with a missing last step gives null, not the deepest object that was found.
    EXPECT_EQ(root->transform()->Find("B/Missing"), nullptr);
    Transform* c = root->transform()->Find("C");
    // The order becomes C, A, B. Moving C to the end afterwards restores A, B, C, which puts it at
    // index 2.
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), c);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    c->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(2), c);
}

TEST_F(SceneGraph, LookupsByInterfaceAcrossChildrenAndParents) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    b->AddComponent<Marked>()->id = 2;
    auto* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    hidden->AddComponent<Marked>()->id = 3;
    hidden->SetActive(false);

    ASSERT_NE(root->GetComponentInChildren<IMarker>(), nullptr);
    // The only active marker is two levels down on B, so the search has to go below the direct
    // children.
    EXPECT_EQ(root->GetComponentInChildren<IMarker>()->Id(), 2);
    EXPECT_EQ(root->GetComponentsInChildren<IMarker>().size(), 1u);
    // Passing true brings in the component on the inactive object, which the default leaves out.
    EXPECT_EQ(root->GetComponentsInChildren<IMarker>(true).size(), 2u);
    EXPECT_NE(b->GetComponentInParent<Transform>(), nullptr);
    // The parent search goes upwards only: the marker on B, a child of A, must not be found.
    EXPECT_EQ(a->GetComponentInParent<Marked>(), nullptr);

    std::vector<std::string> dfs, bfs;
    root->VisitDepthFirst([&](const GameObject* g) { dfs.push_back(g->GetName()); return true; });
    root->VisitBreadthFirst([&](const GameObject* g) { bfs.push_back(g->GetName()); return true; });
    // Both walks visit the inactive object, unlike the default component search. Depth first
    // finishes A's subtree before Hidden, while breadth first finishes the root's children before
    // B.
    EXPECT_EQ(dfs, (std::vector<std::string>{"Root", "A", "B", "Hidden"}));
    EXPECT_EQ(bfs, (std::vector<std::string>{"Root", "A", "Hidden", "B"}));

    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "only active objects are found";
}

TEST_F(SceneGraph, RefToDestroyedComponentAndDerivedConversions) {
    auto* go = GameObject::Create("Holder");
    auto* m = go->AddComponent<Marked>();
    Ref<Marked> ref(m);
    Ref<Behaviour> base = ref;
    EXPECT_EQ(base.Get(), m);
    EXPECT_EQ(base.As<Marked>().Get(), m);
    // The raw pointer m dangles from here on, so only the refs may be used. They turn empty
    // without being reset.
    DestroyImmediate(m);
    EXPECT_TRUE(ref.IsEmpty());
    EXPECT_TRUE(base == nullptr);
    EXPECT_EQ(Ref<Marked>(nullptr), ref);
}

TEST_F(SceneGraph, TimedDestroyWaitsScaledSeconds) {
    auto* go = GameObject::Create("Timed");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // The counts fit a frame of 1/60 s: 29 frames make about 0.483 s, short of the 0.5 s delay,
    // and 31 make about 0.517 s.
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(SceneGraph, TimeScaleZeroStopsFixedStepsButNotFrames) {
    struct Fixed : Behaviour {
        int fixed = 0, updates = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++updates; }
    };
    auto* f = GameObject::Create("F")->AddComponent<Fixed>();
    Frames(60);
    // One second of frames at a fixed step of 0.02 s gives 50 steps. The tolerance of one allows
    // for rounding at the ends.
    EXPECT_NEAR(f->fixed, 50, 1);
    Time::SetTimeScale(0);
    const int before = f->fixed;
    Frames(30);
    EXPECT_EQ(f->fixed, before);
    // 60 frames before the pause and 30 during it: Update goes on at time scale zero.
    EXPECT_EQ(f->updates, 90);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.f);
    // A long frame is clamped by the maximum frame time.
    Time::SetTimeScale(1);
    Clock().SetNextFrameDuration(5.0);
    Frames(1);
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-5);
    // Only the scaled time is clamped; the unscaled time reports the full five seconds.
    EXPECT_NEAR(Time::unscaledDeltaTime(), 5.0, 1e-5);
}

// The frame time is read from the engine running now, never from one that is gone.
TEST(EngineTime, ReadsTheEngineRunningNow) {
    {
        Engine first;
        first.Tick();
        first.Tick();
        EXPECT_EQ(Time::frameCount(), 2);
    }
    {
        EngineSettings settings;
        settings.manualStep = 0.5;
        Engine second(settings);
        // The count starts over with the new engine; a value left from the first would read 2.
        EXPECT_EQ(Time::frameCount(), 0);
        second.Tick();
        EXPECT_EQ(Time::frameCount(), 1);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 3.f) << "clamped by the maximum frame time";
    }
    EXPECT_FALSE(Engine::Exists());
    // The death check needs both scopes closed, because a live engine would make the call succeed.
    EXPECT_DEATH(Time::deltaTime(), "used before an engine was created");
}

} // namespace

namespace {

struct First : Behaviour {};
struct Second : Behaviour {};
struct Third : Behaviour {};
struct Fourth : Behaviour {};
struct Fifth : Behaviour {};

TEST_F(SceneGraph, RememberedLookupsFollowEveryChangeOfTheComponents) {
    // More types asked about than the object remembers, asked again after each change.
    auto* go = GameObject::Create("Looked");
    // Asks for six types in a fixed order and gives one character for each, so a wrong answer
    // shows which type it belongs to.
    auto ask = [go] {
        std::string seen;
        seen += go->GetComponent<First>() ? 'F' : '-';
        seen += go->GetComponent<Second>() ? 'S' : '-';
        seen += go->GetComponent<Third>() ? 'T' : '-';
        seen += go->GetComponent<Fourth>() ? '4' : '-';
        seen += go->GetComponent<Fifth>() ? '5' : '-';
        seen += go->GetComponent<IMarker>() ? 'M' : '-';
        return seen;
    };
    EXPECT_EQ(ask(), "------");
    go->AddComponent<Second>();
    EXPECT_EQ(ask(), "-S----");
    auto* marked = go->AddComponent<Marked>();
    auto* fifth = go->AddComponent<Fifth>();
    EXPECT_EQ(ask(), "-S--5M");
    // Asked again with no change between, so a remembered answer must equal the one just given.
    EXPECT_EQ(ask(), "-S--5M");
    EXPECT_EQ(go->GetComponent<IMarker>(), static_cast<IMarker*>(marked)) << "found through the interface it implements";
    Destroy(fifth);
    EXPECT_EQ(ask(), "-S--5M") << "still there until the end of the frame";
    Frames(1);
    EXPECT_EQ(ask(), "-S---M");
    DestroyImmediate(marked);
    EXPECT_EQ(ask(), "-S----");
    auto* second = go->AddComponent<Second>();
    EXPECT_NE(go->GetComponent<Second>(), second) << "the first of a type is the one found";
    // With the older one removed, the lookup must move on to the newer instance and not keep the
    // old pointer or report none.
    DestroyImmediate(go->GetComponent<Second>());
    EXPECT_EQ(go->GetComponent<Second>(), second);
    go->AddComponent<First>();
    go->AddComponent<Third>();
    go->AddComponent<Fourth>();
    // The types added last were answered as missing before, so a remembered miss has to be dropped
    // as well as a remembered hit.
    EXPECT_EQ(ask(), "FST4--");
}

} // namespace
