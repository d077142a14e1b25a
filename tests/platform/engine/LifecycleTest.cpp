/*
 * Checks the order in which the engine calls a behaviour's callbacks as objects are created,
 * activated, disabled, destroyed or carried over a scene unload. Recorder components append
 * "id.Callback" entries to one global log; a test acts, runs frames, then takes the log and
 * compares it with the exact expected sequence. Taking also empties the log, so each comparison
 * covers only what happened since the last one. Later tests cover failing callbacks, pause notices
 * and the engine's list of per-phase systems.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/objects/HierarchyBuild.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by every Recorder and outliving each test, which is why the fixture clears it during
// set-up.
std::vector<std::string> g_log;

class Recorder : public Behaviour {
public:
    std::string id;
    // Runs after the Update entry is logged, so the log shows the call even when the hook throws.
    std::function<void(Recorder*)> onUpdate;
    std::function<void(Recorder*)> onAwake;
    void Awake() override { g_log.push_back(id + ".Awake"); if (onAwake) onAwake(this); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override {
        g_log.push_back(id + ".Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// On an inactive object, or while a HierarchyBuild is open, Awake has not run yet. The loop then
// finds nothing to rename and the later entries carry the id from the start.
Recorder* AddRecorder(GameObject* go, const std::string& id) {
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    // Awake ran inside AddComponent before id was set: rename the entry.
    for (auto& e : g_log)
        if (e == ".Awake") e = id + ".Awake";
        else if (e == ".OnEnable") e = id + ".OnEnable";
    return r;
}

class Lifecycle : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }
    // Returns the entries and empties the log. Tests also call it without using the result, to
    // discard set-up entries before the step they examine.
    std::vector<std::string> Take() {
        auto copy = g_log;
        g_log.clear();
        return copy;
    }
};

using Log = std::vector<std::string>;

TEST_F(Lifecycle, CreationWakesAtOnceAndStartsBeforeFirstUpdate) {
    auto* go = GameObject::Create("A");
    AddRecorder(go, "a");
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    Frames(1);
    // Start is not repeated: it belongs only to the first frame.
    EXPECT_EQ(Take(), (Log{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, BuiltHierarchyWakesInHierarchyOrderBeforeAnyStart) {
    HierarchyBuild build;
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    auto* inactive = GameObject::Create("Inactive");
    inactive->transform()->SetParent(root->transform());
    inactive->SetActive(false);
    // Added child first on purpose: the expected wake order is root before child, so it must come
    // from the hierarchy and not from the order of adding.
    AddRecorder(child, "child");
    AddRecorder(root, "root");
    AddRecorder(inactive, "inactive");
    // Ends the build without waking anything; Awaken on the root then wakes the active part of the
    // tree. Without this split the empty log could not be checked in between.
    build.CommitAsleep();
    EXPECT_TRUE(g_log.empty());
    root->Awaken();
    EXPECT_EQ(Take(), (Log{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    Frames(1);
    // Each phase finishes for all objects before the next begins: both Starts, then both Updates,
    // then both LateUpdates.
    EXPECT_EQ(Take(), (Log{"root.Start", "child.Start", "root.Update", "child.Update", "root.LateUpdate",
                           "child.LateUpdate"}));
    // The inactive one wakes when first activated.
    inactive->SetActive(true);
    EXPECT_EQ(Take(), (Log{"inactive.Awake", "inactive.OnEnable"}));
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    AddRecorder(root, "root");
    AddRecorder(child, "child");
    Frames(1);
    Take();
    root->SetActive(false);
    EXPECT_EQ(Take(), (Log{"root.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by the parent's. That is how reactivating the root can
    // bring the child back without a call on the child.
    EXPECT_TRUE(child->activeSelf());
    Frames(1);
    EXPECT_TRUE(Take().empty());
    root->SetActive(true);
    EXPECT_EQ(Take(), (Log{"root.OnEnable", "child.OnEnable"}));
    Frames(1);
    // No Start entries: both were started before the deactivation, and enabling again does not
    // start them a second time.
    EXPECT_EQ(Take(), (Log{"root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoStartUntilEnabled) {
    auto* go = GameObject::Create("A");
    auto* r = AddRecorder(go, "a");
    // Disabled before any frame has run, so Start is still owed. It is paid in the first frame
    // after enabling, not lost.
    r->SetEnabled(false);
    Take();
    Frames(2);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredButHandlesReadEmptyAtOnce) {
    auto* go = GameObject::Create("A");
    auto* r = AddRecorder(go, "a");
    Frames(1);
    Take();
    Ref<Recorder> handle(r);
    Ref<GameObject> goHandle(go);
    Destroy(go);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(goHandle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(Take().empty()) << "callbacks come at the end of the frame";
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    Frames(1);
    // The frame that carries out the destroy gives the object no Update or LateUpdate, only the
    // two closing callbacks.
    EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene->rootCount(), 0);
}

TEST_F(Lifecycle, DestroyDuringUpdateSkipsLaterCallbacksOfThatFrame) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* ra = AddRecorder(a, "a");
    AddRecorder(b, "b");
    Frames(1);
    Take();
    // The hook stays set and keeps a raw pointer to b, so the test runs just one more frame; b is
    // gone after that.
    ra->onUpdate = [b](Recorder*) { Destroy(b); };
    Frames(1);
    // a was created first and so updates first. b therefore loses both Update and LateUpdate of
    // this frame, and its closing callbacks follow a's LateUpdate.
    EXPECT_EQ(Take(), (Log{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(Lifecycle, InstantiateDuringUpdateStartsNextFrame) {
    auto* a = GameObject::Create("A");
    auto* ra = AddRecorder(a, "a");
    Frames(1);
    Take();
    ra->onUpdate = [](Recorder* self) {
        // Clears the hook so that the next frame's Update does not create a second object.
        self->onUpdate = nullptr;
        auto* made = GameObject::Create("Made");
        AddRecorder(made, "made");
    };
    Frames(1);
    // The new object wakes in the middle of the Update pass but gets no LateUpdate in this frame,
    // because it has not started yet.
    EXPECT_EQ(Take(), (Log{"a.Update", "made.Awake", "made.OnEnable", "a.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), (Log{"made.Start", "a.Update", "made.Update", "a.LateUpdate", "made.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyImmediateOfComponentRunsCallbacksNow) {
    auto* go = GameObject::Create("A");
    auto* r = AddRecorder(go, "a");
    Take();
    DestroyImmediate(r);
    EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy"}));
    // Only the component was destroyed, so its object is still there to be asked.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    auto* a = GameObject::Create("Thrower");
    auto* ra = AddRecorder(a, "a");
    auto* b = GameObject::Create("B");
    AddRecorder(b, "b");
    ra->onUpdate = [](Recorder*) { throw std::runtime_error("boom"); };
    LogCapture capture;
    Frames(1);
    auto log = Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "b.Update"), log.end());
    // The throwing behaviour loses only the rest of that one callback; its own LateUpdate still
    // comes in the same frame.
    EXPECT_NE(std::find(log.begin(), log.end(), "a.LateUpdate"), log.end());
    // The message names the component's type and its object, and one failed Update gives one
    // error.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Recorder on 'Thrower'"), 1);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(Lifecycle, ObjectsSurviveSceneUnloadWhenMarked) {
    auto* keep = GameObject::Create("Keep");
    AddRecorder(keep, "keep");
    auto* drop = GameObject::Create("Drop");
    AddRecorder(drop, "drop");
    DontDestroyOnLoad(keep);
    // Created before the unload, so that a scene remains to become the active one.
    Scene* other = engine->Scenes().CreateScene("Other", 1);
    Take();
    engine->Scenes().UnloadSceneImmediate(scene);
    // No entry for "keep": the surviving object is neither disabled nor destroyed by the unload.
    EXPECT_EQ(Take(), (Log{"drop.OnDisable", "drop.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("Keep"), keep);
    EXPECT_EQ(engine->Scenes().GetActiveScene(), other);
}

TEST_F(Lifecycle, ApplicationNoticesReachEnabledBehaviours) {
    struct Pauser : Behaviour {
        std::vector<bool> pauses;
        void OnApplicationPause(bool p) override { pauses.push_back(p); }
    };
    auto* p = GameObject::Create("P")->AddComponent<Pauser>();
    Frames(1);
    engine->NotifyPause(true);
    EXPECT_TRUE(p->pauses.empty()) << "delivered at the next frame";
    Frames(1);
    engine->NotifyPause(false);
    Frames(1);
    // One entry per notice, in the order given, each delivered by the frame that followed it.
    EXPECT_EQ(p->pauses, (std::vector<bool>{true, false}));
}

// Systems run in place: one that removes itself (its callable then gone from the list) and an
// earlier one, and adds systems, must neither be called through freed memory nor skip the next.
TEST_F(Lifecycle, SystemsRemovingAndAddingSystemsDuringThePassAreSafe) {
    std::vector<std::string> log;
    const std::string padding(64, 'x'); // a capture too large to sit inside the callable
    const Engine::SystemId first = engine->AddSystem(LoopPhase::PreUpdate, "first", [&log, padding] { log.push_back("first"); });
    // The id is known only after AddSystem returns, so the system captures this variable by
    // reference and reads it when it runs.
    Engine::SystemId self = 0;
    self = engine->AddSystem(LoopPhase::PreUpdate, "self", [&, padding] {
        log.push_back("self");
        engine->RemoveSystem(self);
        engine->RemoveSystem(first);
        for (int i = 0; i < 50; ++i)
            engine->AddSystem(LoopPhase::PreUpdate, "added", [&log, padding] { log.push_back("added"); });
        // Reads a capture after the system removed itself and fifty others were added. It gives 64
        // only if the running callable is kept alive until it returns.
        log.push_back("self " + std::to_string(padding.size()));
    });
    engine->AddSystem(LoopPhase::PreUpdate, "after", [&log, padding] { log.push_back("after"); });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "self 64", "after"})) << "added systems wait for the next pass";
    log.clear();
    Frames(1);
    ASSERT_FALSE(log.empty());
    // "first" and "self" are gone, and the added systems were appended behind "after".
    EXPECT_EQ(log.front(), "after");
    EXPECT_EQ(std::count(log.begin(), log.end(), "added"), 50);
    EXPECT_EQ(std::count(log.begin(), log.end(), "first"), 0);
}

} // namespace
