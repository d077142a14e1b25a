// The hooks through which work above the core (routines, the main-thread queue, tasks) runs
// with each engine: where in the frame, on which notices, and in which order at shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/TaskHooks.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Points at the running test's journal and is null outside a test, when notes are dropped. Hooks
// and components can therefore write to it without knowing the fixture.
std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& line) {
    if (g_journal) g_journal->push_back(line);
}

// Turns each notice into one journal line, so a test can compare a whole order of events at once.
// A null clock is journalled apart, as that is how hooks learn the clock is going away.
class JournalHooks : public EngineHooks {
public:
    void AfterUpdate() override { Note("after update"); }
    void EndOfFrame() override { Note("end of frame"); }
    void AfterDestroys() override { Note("after destroys"); }
    void HostStopped(const Behaviour* host) override { Note("host stopped " + host->GetName()); }
    void ClockChanged(Clock* clock) override { Note(clock ? "clock" : "no clock"); }
    void BeforeScenesClose() override { Note("before scenes close"); }
    void AfterScenesClose() override { Note("after scenes close"); }
    void Shutdown() override { Note("shutdown"); }
};

// Journals its callbacks under its object's name, which lets them be ordered against the hooks and
// systems in the same list.
class Recorder : public Behaviour {
public:
    void Update() override { Note("update " + GetName()); }
    void LateUpdate() override { Note("late update " + GetName()); }
    void OnDestroy() override { Note("destroyed " + GetName()); }
};

class EngineHooksTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_journal = &journal;
    }
    // The base goes first, so whatever it still sets off lands in a live journal; the pointer is
    // cleared before the fixture and its journal are gone.
    void TearDown() override {
        EngineFixture::TearDown();
        g_journal = nullptr;
    }
    std::vector<std::string> journal;
};

TEST_F(EngineHooksTest, HooksRunAtTheirPlacesOfTheFrame) {
    engine->InstallHooks(std::make_unique<JournalHooks>());
    EXPECT_EQ(journal, std::vector<std::string>{"clock"}) << "told the clock when installed";
    engine->AddSystem(LoopPhase::Animation, "animation", [] { Note("animation systems"); });
    engine->AddSystem(LoopPhase::Render, "render", [] { Note("render systems"); });
    engine->AddSystem(LoopPhase::EndOfFrame, "end", [] { Note("end-of-frame systems"); });
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // A first frame passes unrecorded, so the comparison below sees an ordinary one.
    Frames(1);
    journal.clear();
    Frames(1);
    // The after-update hook comes before the animation phase and late updates, and the
    // end-of-frame hook before the systems of that phase.
    const std::vector<std::string> frame = {"update A",       "after update", "animation systems",    "late update A",
                                            "render systems", "end of frame", "end-of-frame systems", "after destroys"};
    EXPECT_EQ(journal, frame);

    journal.clear();
    Destroy(go);
    Frames(1);
    // The object marked for destruction gets no update in this frame, though it goes only at its
    // end. Its host notice precedes OnDestroy, so hosted work stops first.
    const std::vector<std::string> destroyed = {"after update",         "animation systems", "render systems", "end of frame",
                                                "end-of-frame systems", "host stopped A",    "destroyed A",    "after destroys"};
    EXPECT_EQ(journal, destroyed) << "the object goes at the end of the frame, before the sweep of orphaned coroutines";

    journal.clear();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    // No frame runs here: the notice comes from within SetActive.
    b->SetActive(false);
    EXPECT_EQ(journal, std::vector<std::string>{"host stopped B"}) << "deactivation stops what it hosts";
}

TEST_F(EngineHooksTest, ShutdownRunsAroundTheScenesAndBeforeTheClockGoes) {
    engine->InstallHooks(std::make_unique<JournalHooks>());
    GameObject::Create("A")->AddComponent<Recorder>();
    // Drops the clock line that installing the hooks wrote.
    journal.clear();
    engine.reset();
    // Objects the servers made go with the scenes too; only A's lines are looked at.
    std::vector<std::string> lines;
    // rfind with position 0 is a prefix test: host and destroy lines stay only if they end in A,
    // all others stay.
    for (const auto& line : journal)
        if ((line.rfind("host stopped ", 0) != 0 && line.rfind("destroyed ", 0) != 0) || line.back() == 'A')
            lines.push_back(line);
    // The clock is withdrawn last, so hooks still have it while the scenes close and in Shutdown.
    const std::vector<std::string> shutdown = {"before scenes close", "host stopped A", "destroyed A",
                                               "after scenes close",  "shutdown",       "no clock"};
    EXPECT_EQ(lines, shutdown);
}

TEST_F(EngineHooksTest, EveryEngineCarriesTheTasksLayersHooks) {
    // No test code installed these hooks; the engine came with them.
    TaskHooks* hooks = engine->FindHooks<TaskHooks>();
    ASSERT_NE(hooks, nullptr) << "registered once per process, made per engine";
    EXPECT_EQ(&RoutineScheduler::Of(*engine), &hooks->Routines());
    // The main-thread queue runs on the engine's manual clock.
    bool ran = false;
    // At 60 frames a second 0.05 s is three frames: two frames (0.033 s) are too early and four
    // (0.067 s) are enough, which keeps the check off the exact boundary.
    MainThread::PostAfter(0.05, [&ran] { ran = true; });
    Frames(2);
    EXPECT_FALSE(ran);
    Frames(2);
    EXPECT_TRUE(ran);
    // A new engine gets fresh hooks of its own.
    engine.reset();
    StartEngine();
    ASSERT_NE(engine->FindHooks<TaskHooks>(), nullptr);
    // Nothing scheduled under the old engine carries over.
    EXPECT_EQ(RoutineScheduler::Of(*engine).RunningCount(), 0);
}

} // namespace
