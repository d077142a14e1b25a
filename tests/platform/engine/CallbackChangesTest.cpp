// Lifecycle walks whose callbacks change the very things being walked: every row here was a
// heap-use-after-free, a skipped object or a doubled callback under the sanitizer build.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Records its callbacks and runs an optional action inside one of them.
class Probe : public Behaviour {
public:
    std::string id = "p";
    std::string when; // the callback that runs `action`
    std::function<void(Probe*)> action;
    int updates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* callback) {
        g_log.push_back(id + "." + callback);
        if (action && when == callback) {
            auto run = std::move(action);
            action = nullptr;
            run(this);
        }
    }
};

class Plain : public Behaviour {};

class CallbackChanges : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }
    // A probe added inside a hierarchy build, so its callbacks run when the build wakes.
    Probe* Built(GameObject* go, std::string id, std::string when = {}, std::function<void(Probe*)> action = {}) {
        auto* p = go->AddComponent<Probe>();
        p->id = std::move(id);
        p->when = std::move(when);
        p->action = std::move(action);
        return p;
    }
};

// A built hierarchy root/{a, b, c}; one callback of `a` changes the tree while it wakes.
TEST_F(CallbackChanges, WakingSurvivesCallbacksThatDestroyOrAdd) {
    struct Row {
        const char* name;
        const char* when;
        std::function<void(Probe*)> action;
        std::vector<std::string> expected; // callbacks after the changing one
    };
    const std::vector<Row> rows = {
        {"duplicate singleton destroys its own object in Awake", "Awake",
         [](Probe* p) { DestroyImmediate(p->gameObject()); },
         {"a.OnDestroy", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
        {"destroys a later sibling object in Awake", "Awake",
         [](Probe* p) { DestroyImmediate(p->transform()->parent()->GetChild(1)->gameObject()); },
         {"a.OnEnable", "c.Awake", "c.OnEnable"}},
        {"destroys its own component in OnEnable", "OnEnable", [](Probe* p) { DestroyImmediate(p); },
         {"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
        {"adds a component in Awake", "Awake", [](Probe* p) { p->gameObject()->AddComponent<Plain>(); },
         {"a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
        {"destroys the whole tree in Awake", "Awake",
         [](Probe* p) { DestroyImmediate(p->transform()->parent()->gameObject()); }, {"a.OnDestroy"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_log.clear();
        HierarchyBuild build;
        auto* root = GameObject::Create("root");
        for (const char* id : {"a", "b", "c"}) {
            auto* child = GameObject::Create(id);
            child->transform()->SetParent(root->transform());
            Built(child, id, id == std::string("a") ? row.when : "", id == std::string("a") ? row.action : nullptr);
        }
        build.CommitAsleep();
        Ref<GameObject> rootRef(root);
        root->Awaken();
        std::vector<std::string> expected = {"a.Awake"};
        if (std::string(row.when) == "OnEnable") expected.push_back("a.OnEnable");
        expected.insert(expected.end(), row.expected.begin(), row.expected.end());
        EXPECT_EQ(g_log, expected);
        Frames(1);
        if (rootRef) DestroyImmediate(rootRef.Get());
    }
}

// Callbacks of a destruction that try to grow or shrink what is being torn down.
TEST_F(CallbackChanges, DestructionSurvivesCallbacksThatAddOrDestroy) {
    struct Row {
        const char* name;
        const char* when;
        std::function<void(Probe*)> action;
        bool refused; // an AddComponent was refused with an error
    };
    const std::vector<Row> rows = {
        {"adds a component in OnDisable", "OnDisable", [](Probe* p) { p->gameObject()->AddComponent<Plain>(); }, true},
        {"adds a component in OnDestroy", "OnDestroy", [](Probe* p) { p->gameObject()->AddComponent<Plain>(); }, true},
        {"adds many components in OnDisable", "OnDisable",
         [](Probe* p) {
             for (int i = 0; i < 64; ++i) p->gameObject()->AddComponent<Plain>();
         },
         true},
        {"destroys a sibling component in OnDisable", "OnDisable",
         [](Probe* p) { DestroyImmediate(p->gameObject()->GetComponents<Probe>()[1]); }, false},
        {"destroys its object again in OnDestroy", "OnDestroy", [](Probe* p) { DestroyImmediate(p->gameObject()); },
         false},
        {"destroys a child object in OnDisable", "OnDisable",
         [](Probe* p) { DestroyImmediate(p->transform()->GetChild(0)->gameObject()); }, false},
    };
    for (bool deferred : {false, true})
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (deferred ? " (deferred destroy)" : ""));
            g_log.clear();
            auto* go = GameObject::Create("victim");
            auto* first = go->AddComponent<Probe>();
            first->id = "a";
            first->when = row.when;
            first->action = row.action;
            go->AddComponent<Probe>()->id = "b";
            auto* child = GameObject::Create("child");
            child->transform()->SetParent(go->transform());
            child->AddComponent<Probe>()->id = "c";
            Frames(1);
            g_log.clear();
            LogCapture capture;
            if (deferred) {
                first->when = row.when;
                Destroy(go);
                Frames(1);
            } else {
                DestroyImmediate(go);
            }
            EXPECT_EQ(capture.Count(LogLevel::Error, "being destroyed") > 0, row.refused);
            // Every part got its disable and destroy callbacks exactly once.
            for (const char* id : {"a", "b", "c"}) {
                EXPECT_EQ(std::count(g_log.begin(), g_log.end(), std::string(id) + ".OnDisable"), 1) << id;
                EXPECT_EQ(std::count(g_log.begin(), g_log.end(), std::string(id) + ".OnDestroy"), 1) << id;
            }
            EXPECT_EQ(scene->rootCount(), 0);
        }
}

// Destroy callbacks run while the object is whole: its transform and every sibling are found.
TEST_F(CallbackChanges, OnDestroyFindsTheWholeObject) {
    struct Seer : Behaviour {
        std::vector<std::string>* seen;
        void OnDestroy() override {
            seen->push_back(std::to_string(GetComponents<Seer>().size()) + (GetComponent<Transform>() ? "t" : "-") +
                            (transform()->parent() && transform()->parent()->GetComponent<Seer>() ? "p" : "-"));
        }
    };
    for (bool deferred : {false, true}) {
        std::vector<std::string> seen;
        auto* parent = GameObject::Create("parent");
        parent->AddComponent<Seer>()->seen = &seen;
        auto* go = GameObject::Create("child");
        go->transform()->SetParent(parent->transform());
        for (int i = 0; i < 3; ++i) go->AddComponent<Seer>()->seen = &seen;
        if (deferred) {
            Destroy(parent);
            Frames(1);
        } else {
            DestroyImmediate(parent);
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"1t-", "3tp", "3tp", "3tp"})) << deferred;
    }
}

// A nested pass over the enabled list (quit callbacks run from Update) must not compact the
// list under the outer pass.
TEST_F(CallbackChanges, QuitFromUpdateUpdatesEveryObjectOnce) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 300; ++i) probes.push_back(GameObject::Create("p")->AddComponent<Probe>());
    Frames(1);
    // Leave holes in the enabled list so that a pass would compact it.
    for (int i = 0; i < 300; i += 3) DestroyImmediate(probes[i]->gameObject());
    std::vector<Probe*> alive;
    for (int i = 0; i < 300; ++i)
        if (i % 3) alive.push_back(probes[i]);
    for (Probe* p : alive) p->updates = 0;
    alive[10]->when = "Update";
    alive[10]->action = [](Probe*) { Application::Quit(); };
    engine->Tick();
    for (Probe* p : alive) ASSERT_EQ(p->updates, 1);
}

// Destroying an object twice keeps the earlier time, whatever the order of the calls.
TEST_F(CallbackChanges, TheEarlierOfTwoDestroyTimesHolds) {
    struct Row {
        float first, second;
        int framesAlive; // frames after which the object is still there
    };
    // 60 frames a second: 0.5 s is 30 frames.
    for (Row row : {Row{5.f, 0.f, 0}, Row{0.f, 5.f, 0}, Row{5.f, 0.5f, 29}, Row{0.5f, 5.f, 29}}) {
        SCOPED_TRACE(std::to_string(row.first) + " then " + std::to_string(row.second));
        auto* go = GameObject::Create("timed");
        Ref<GameObject> ref(go);
        Destroy(go, row.first);
        Destroy(go, row.second);
        Frames(row.framesAlive);
        if (row.framesAlive > 0) EXPECT_TRUE(ref);
        Frames(2);
        EXPECT_FALSE(ref);
        EXPECT_EQ(scene->rootCount(), 0);
    }
}

} // namespace

namespace {

// A hierarchy build left by an exception or an early return closes itself: objects made
// afterwards wake at once, and the half-built ones are gone without callbacks.
TEST_F(CallbackChanges, AHierarchyBuildLeftWithoutCommitLeavesTheEngineAsItWas) {
    enum class Leave { Throw, Return, Abandon };
    for (Leave leave : {Leave::Throw, Leave::Return, Leave::Abandon}) {
        SCOPED_TRACE(static_cast<int>(leave));
        g_log.clear();
        const int rootsBefore = scene->rootCount();
        auto build = [&] {
            HierarchyBuild build;
            auto* go = GameObject::Create("half");
            go->AddComponent<Probe>()->id = "half";
            build.AddRoot(go);
            if (leave == Leave::Throw) throw std::runtime_error("setter failed");
            if (leave == Leave::Abandon) build.Abandon();
        };
        if (leave == Leave::Throw)
            EXPECT_THROW(build(), std::runtime_error);
        else
            build();
        EXPECT_FALSE(engine->IsBuildingHierarchy());
        EXPECT_EQ(scene->rootCount(), rootsBefore);
        EXPECT_TRUE(g_log.empty()) << "nothing of the half-built object woke";
        auto* later = GameObject::Create("later")->AddComponent<Probe>();
        later->id = "later";
        EXPECT_TRUE(later->IsAwake());
        DestroyImmediate(later->gameObject());
    }
}

TEST_F(CallbackChanges, ANestedBuildWakesWithTheOutermost) {
    HierarchyBuild outer;
    auto* a = GameObject::Create("a");
    a->AddComponent<Probe>()->id = "a";
    outer.AddRoot(a);
    {
        HierarchyBuild inner;
        auto* b = GameObject::Create("b");
        b->AddComponent<Probe>()->id = "b";
        inner.AddRoot(b);
        inner.Commit();
    }
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(engine->IsBuildingHierarchy());
    outer.Commit();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

} // namespace
