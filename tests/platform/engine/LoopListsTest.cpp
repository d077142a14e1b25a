// The per-frame passes call only behaviours whose type has the pass's callback, in the order
// they were enabled, and stay right when a callback changes the lists under them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;
// Global because the probes write to it from engine callbacks; Frame empties it before and after
// each run.
Log g_log;

// Overrides no per-frame pass itself, so each derived type decides by its own overrides which
// passes should call it. OnDestroy is not recorded either, so a destroyed probe shows up only as
// OnDisable.
class Probe : public Behaviour {
public:
    // The name arrives through AddComponent's arguments, so the id is already set when OnEnable
    // logs it.
    explicit Probe(std::string name = {}) : id(std::move(name)) {}
    std::string id;
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
};

struct EveryPass : Probe {
    using Probe::Probe;
    std::function<void(EveryPass*)> onUpdate;
    void Update() override {
        g_log.push_back(id + ".Update");
        // Once: the action runs in the frame it was set for.
        auto act = std::move(onUpdate);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        // The callable now lives in the local, and the action can change onUpdate without
        // destroying itself.
        onUpdate = nullptr;
        if (act) act(this);
    }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
};
struct UpdateOnly : Probe {
    using Probe::Probe;
    void Update() override { g_log.push_back(id + ".Update"); }
};
struct LateOnly : Probe {
    using Probe::Probe;
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
};
struct FixedOnly : Probe {
    using Probe::Probe;
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
};
// Has Start but no per-frame callback: it must be started and counted as enabled, yet never appear
// in a pass.
struct NoPass : Probe {
    using Probe::Probe;
};

class LoopLists : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }
    // One frame of exactly one fixed step.
    Log Frame() {
        // Drops entries logged between frames, such as OnEnable from AddComponent or from
        // SetEnabled, so the expected logs hold only what the frame itself produced.
        g_log.clear();
        // With the frame exactly as long as the fixed step, each behaviour gets one FixedUpdate.
        // Another length could give none or several and upset the expected logs.
        engine->GetManualClock()->SetNextFrameDuration(Time::fixedDeltaTime());
        Frames(1);
        Log taken = g_log;
        g_log.clear();
        return taken;
    }
};

TEST_F(LoopLists, EachPassCallsTheTypesWithItsCallbackInEnableOrder) {
    auto* a = GameObject::Create("A")->AddComponent<EveryPass>("a");
    GameObject::Create("B")->AddComponent<LateOnly>("b");
    GameObject::Create("C")->AddComponent<UpdateOnly>("c");
    GameObject::Create("D")->AddComponent<FixedOnly>("d");
    GameObject::Create("E")->AddComponent<NoPass>("e");
    // All Starts come first, even before FixedUpdate, and then each pass lists only the types that
    // override it.
    EXPECT_EQ(Frame(), (Log{"a.Start", "b.Start", "c.Start", "d.Start", "e.Start", "a.FixedUpdate", "d.FixedUpdate",
                            "a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate"}));
    // Enabled again, it comes after the others in every pass.
    a->SetEnabled(false);
    a->SetEnabled(true);
    // a was first and is now last in all three passes, and it is not started again.
    EXPECT_EQ(Frame(), (Log{"d.FixedUpdate", "a.FixedUpdate", "c.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
    // Counts all enabled behaviours, including the one with no pass, and the re-enabled one only
    // once.
    EXPECT_EQ(engine->EnabledBehaviourCount(), 5);
}

// What a behaviour does inside its Update, to itself or to one later in the list.
TEST_F(LoopLists, ChangesMadeDuringUpdateTakeEffectAsTheFrameGoesOn) {
    struct Case {
        const char* name;
        std::function<void(EveryPass* self, EveryPass* other)> act;
        // The whole log of the frame in which act runs from a's Update. FixedUpdate comes earlier
        // in the frame, so both probes still have theirs in every row.
        Log sameFrame;
        // The log of the frame after it, which shows the lasting effect once the lists have
        // settled.
        Log nextFrame;
    };
    const Log bothRun{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    const Log onlyA{"a.FixedUpdate", "a.Update", "a.LateUpdate"};
    const Log onlyB{"b.FixedUpdate", "b.Update", "b.LateUpdate"};
    // In each row a acts from its own Update while b waits next in the same pass. Destroy leaves
    // OnDisable to the end of the frame; DestroyImmediate, SetEnabled and SetActive log it on the
    // spot, right after "a.Update".
    const Case cases[] = {
        {"destroys itself", [](EveryPass* self, EveryPass*) { Destroy(self); },
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "b.LateUpdate", "a.OnDisable"}, onlyB},
        {"destroys its object", [](EveryPass* self, EveryPass*) { Destroy(self->gameObject()); },
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "b.LateUpdate", "a.OnDisable"}, onlyB},
        {"destroys the other", [](EveryPass*, EveryPass* other) { Destroy(other); },
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "a.LateUpdate", "b.OnDisable"}, onlyA},
        {"destroys the other now", [](EveryPass*, EveryPass* other) { DestroyImmediate(other->gameObject()); },
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "a.LateUpdate"}, onlyA},
        {"disables itself", [](EveryPass* self, EveryPass*) { self->SetEnabled(false); },
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "a.OnDisable", "b.Update", "b.LateUpdate"}, onlyB},
        {"disables the other", [](EveryPass*, EveryPass* other) { other->SetEnabled(false); },
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "a.LateUpdate"}, onlyA},
        {"deactivates the other's object", [](EveryPass*, EveryPass* other) { other->gameObject()->SetActive(false); },
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "a.LateUpdate"}, onlyA},
        // Enabled again during the pass, the other waits for the next pass: no Update now, but
        // its LateUpdate, and from the next frame on it comes after this one.
        {"re-enables the other",
         [](EveryPass*, EveryPass* other) {
             // Both calls log at once, between a's Update and the LateUpdate pass. b was started
             // in an earlier frame, so no new Start follows.
             other->SetEnabled(false);
             other->SetEnabled(true);
         },
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "b.OnEnable", "a.LateUpdate", "b.LateUpdate"},
         bothRun},
        {"adds a behaviour",
         [](EveryPass* self, EveryPass*) { self->gameObject()->AddComponent<EveryPass>("c"); },
         {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "c.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"},
         {"c.Start", "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update", "c.Update",
          "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = GameObject::Create("A")->AddComponent<EveryPass>("a");
        auto* b = GameObject::Create("B")->AddComponent<EveryPass>("b");
        // Uses up the two Starts, so that they do not show in the frames compared below.
        Frame();
        // EveryPass runs the action once and drops it, so the pointer to b is not used in the
        // following frame, when b may be gone.
        a->onUpdate = [&c, b](EveryPass* self) { c.act(self, b); };
        EXPECT_EQ(Frame(), c.sameFrame);
        EXPECT_EQ(Frame(), c.nextFrame);
        // The cases share one scene; probes left over from one would run in the next one's frames
        // and appear in its logs.
        for (GameObject* root : scene->GetRootGameObjects()) DestroyImmediate(root);
        g_log.clear();
    }
}

} // namespace
