/*
 * Runs an animation state machine built from JSON on a game object and checks, frame by frame,
 * which state is current and how far it has played. Each test starts from the same controller,
 * moves it with parameters or direct calls, and lets the fixture's clock advance 0.25 s per frame,
 * so the expected times are plain multiples of that step. Enter and exit callbacks land in one
 * shared journal that shows their order, while animation events land in a listener on the
 * animator's own object. Parameters are set before the frames that should react to them, because
 * conditions are evaluated as frames run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The recorders are created by a registered factory, so the tests have no pointer to them and read
// this shared list instead. The static lives as long as the process, which is why SetUp has to
// clear it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes "enter Idle", "update Idle", "exit Idle" for the state it sits on.
class RecorderBehaviour : public StateMachineBehaviour {
public:
    explicit RecorderBehaviour(std::string state) : _state(std::move(state)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Note("enter", info); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Note("exit", info); }

private:
    // A callback that is handed the info of another state adds " (wrong info)" to its entry, so
    // the plain journal comparisons in the tests also check the info argument.
    void Note(const char* what, const AnimatorStateInfo& info) {
        Journal().push_back(std::string(what) + " " + _state + (info.IsName(_state) ? "" : " (wrong info)"));
    }
    std::string _state;
};

class StepListener : public Behaviour, public AnimationEventReceiver {
public:
    // The handlers capture this, so they are valid only as long as the component lives. The names
    // given here are matched against an event's functionName, and the kind of registration decides
    // which of the event's parameters arrives.
    StepListener() {
        RegisterAnimationEventString("Step", [this](const std::string& foot) { steps.push_back(foot); });
        RegisterAnimationEventInt("Blink", [this](int times) { blinks += times; });
        RegisterAnimationEventObject("Grab", [this](Object* o) { grabbed.push_back(o); });
    }
    std::vector<std::string> steps;
    std::vector<Object*> grabbed;
    int blinks = 0;
};

// The order of the states matters: tests reach the Idle clip as states[0]. Idle lasts 1 s and
// loops, Attack takes its 0.5 s length from the clip object instead of the state, and Dead has no
// way out. Only Idle to Run has a blend (0.5); the other transitions have duration 0 and switch
// within one frame.
const char* ControllerJson = R"({
  "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "IsRun", "type": "Bool"},
                 {"name": "Die", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 1},
                 {"name": "Weapon", "type": "Int"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Idle", "length": 1, "loop": true,
     "events": [{"time": 0.5, "function": "Step", "string": "left"}],
     "behaviours": [{"type": "Recorder", "state": "Idle"}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}], "duration": 0},
                     {"to": "Run", "conditions": [{"parameter": "IsRun", "mode": "If"}], "duration": 0.5}]},
    {"name": "Attack", "clip": {"name": "Punch", "length": 0.5}, "tag": "Combat",
     "behaviours": [{"type": "Recorder", "state": "Attack"}],
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
    {"name": "Run", "clip": "Run", "length": 0.5, "loop": true, "speedParameter": "Speed",
     "behaviours": [{"type": "Recorder", "state": "Run"}],
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "IsRun", "mode": "IfNot"}], "duration": 0}]},
    {"name": "Dead", "clip": "Dead", "length": 2, "behaviours": [{"type": "Recorder", "state": "Dead"}]}
  ],
  "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die", "mode": "If"}], "duration": 0,
                "canTransitionToSelf": false}]
})";

class AnimatorTest : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The expected times in the tests depend on this step: one frame moves the 1 s Idle clip
        // by 0.25, the 0.5 s Attack clip by 0.5 and the 2 s Dead clip by 0.125 of normalised time.
        Clock().SetStep(0.25);
        // "Recorder" is the type named under "behaviours" in the JSON, so it is registered before
        // the controller is parsed. An entry without a "state" field gets an empty name.
        StateMachineBehaviour::RegisterType("Recorder", [](const nlohmann::json& fields) {
            return std::make_shared<RecorderBehaviour>(fields.value("state", std::string()));
        });
        Journal().clear();
        controller = AnimatorController::FromJson(nlohmann::json::parse(ControllerJson), "Hero.controller");
        go = GameObject::Create("Hero");
        listener = go->AddComponent<StepListener>();
        animator = go->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
    }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo().IsName(state); }

    std::shared_ptr<AnimatorController> controller;
    GameObject* go = nullptr;
    StepListener* listener = nullptr;
    Animator* animator = nullptr;
};

// The hash is 32 bits wide but returned as a signed int, so values with the top bit set come out
// negative: "a" hashes to 3826002220, and subtracting 2^32 gives -468965076. No engine is needed,
// hence TEST and not TEST_F.
TEST(AnimatorHashTest, StringToHashIsStableFnv1a) {
    const std::pair<const char*, int> table[] = {
        {"", -2128831035}, {"a", -468965076}, {"Idle", 1168775091}, {"IsRun", -1828982598}, {"Base Layer.Idle", -853148385}};
    for (const auto& [name, hash] : table) EXPECT_EQ(Animator::StringToHash(name), hash) << name;
}

TEST_F(AnimatorTest, TriggerTransitionThenExitTimeBackToIdle) {
    Frames(1);
    EXPECT_TRUE(In("Idle"));
    animator->SetTrigger("Attack");
    Frames(1);
    EXPECT_TRUE(In("Attack"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("Combat"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.5f);
    // Attack was entered at time 0 in the frame before, so this frame brings it to 0.25 s of 0.5
    // s.
    Frames(1);
    EXPECT_TRUE(In("Attack"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    Frames(1); // normalised time reaches the exit time of 1
    EXPECT_TRUE(In("Idle"));
    Frames(2); // the trigger was used up: no second attack
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionAndItsSelfRule) {
    animator->SetBool(Animator::StringToHash("IsRun"), true);
    // The first frames start Idle and begin the 0.5 blend, which needs two more frames of 0.25 s;
    // four frames are enough to finish it.
    Frames(4);
    EXPECT_TRUE(In("Run"));
    animator->SetTrigger("Die");
    Frames(1);
    EXPECT_TRUE(In("Dead"));
    // Dead was entered at time 0, so two frames bring it to 0.5 s of 2 s, a normalised time of
    // 0.25. A restart after the second trigger would drop the time back and fail the comparison
    // below; without one it grows to 0.375.
    Frames(2);
    const float before = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    animator->SetTrigger("Die"); // already dead: the any-state transition may not restart it
    Frames(1);
    EXPECT_TRUE(In("Dead"));
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, before);
}

TEST_F(AnimatorTest, BlendedTransitionEntersFirstAndExitsAtTheEnd) {
    Frames(1);
    animator->SetBool("IsRun", true);
    animator->SetFloat("Speed", 2);
    // The condition is met in this frame and the blend begins: Run has been entered as the next
    // state while Idle has not been left yet.
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Run"));
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo().length, 0.25f); // 0.5 s clip at speed 2
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle", "enter Run"}));
    // Two frames of 0.25 s cover the 0.5 blend. Only now does Idle get its exit call and Run
    // become the current state.
    Frames(2);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(In("Run"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle", "enter Run", "exit Idle"}));
    animator->SetBool("IsRun", false);
    // Run has no transition on Attack, so the trigger has to stay pending through the frame that
    // returns to Idle. With duration 0 the order is still enter first, then exit.
    animator->SetTrigger("Attack");
    Frames(2); // Run -> Idle, then the trigger takes Idle -> Attack in the next frame
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle", "enter Run", "exit Idle", "enter Idle", "exit Run",
                                                   "enter Attack", "exit Idle"}));
}

TEST_F(AnimatorTest, AnimationEventReachesTheHandlerWithItsString) {
    Frames(1);
    EXPECT_TRUE(listener->steps.empty());
    Frames(1); // 0.5 s: the event time
    EXPECT_EQ(listener->steps, (std::vector<std::string>{"left"}));
    // The clip time goes from 0.5 to 1.5 s, so the event at 0.5 is passed a second time at 1.5.
    // The starting point at 0.5 does not fire again.
    Frames(4); // once more in the next loop
    EXPECT_EQ(listener->steps, (std::vector<std::string>{"left", "left"}));

    GameObject* cup = GameObject::Create("Cup");
    AnimationEvent grab;
    grab.time = 0.75f;
    grab.functionName = "Grab";
    grab.objectReferenceParameter = cup;
    // The event is added to the clip that is already playing, at 1.5 s in total. The next frame
    // reaches 1.75, which is 0.75 into the second loop, so the new event fires without a restart.
    controller->states[0].clip->AddEvent(grab);
    Frames(1); // 1.75
    Destroy(cup);
    Frames(4); // 2.75: the object is gone, the handler gets null
    EXPECT_EQ(listener->grabbed, (std::vector<Object*>{cup, nullptr}));

    LogCapture logs;
    AnimationEvent unheard;
    // No handler is registered under this name. Four frames cover one whole loop, so the event is
    // passed once and gives exactly one warning.
    unheard.time = 0.1f;
    unheard.functionName = "Nobody";
    controller->states[0].clip->AddEvent(unheard);
    Frames(4);
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Nobody"), 1);
}

TEST_F(AnimatorTest, OverrideSlotReplacesTheIdleClip) {
    auto overrides = std::make_shared<AnimatorOverrideController>(controller);
    auto blink = std::make_shared<AnimationClip>();
    blink->name = "IdleBlink";
    blink->length = 2;
    blink->loop = true;
    AnimationEvent e;
    // An event at time 0 has to fire in the first frame, although the playhead starts on it and
    // does not cross it from before.
    e.time = 0;
    e.functionName = "Blink";
    e.intParameter = 3;
    blink->AddEvent(e);
    EXPECT_EQ(overrides->Get("Idle"), controller->states[0].clip);
    EXPECT_TRUE(overrides->Set("Idle", blink));
    EXPECT_EQ(overrides->Get("Idle"), blink);
    {
        LogCapture logs;
        EXPECT_FALSE(overrides->Set("Nope", blink));
        EXPECT_EQ(logs.Count(LogLevel::Warning, "Nope"), 1);
    }
    // The swap happens before any frame has run, so Idle starts on the replacement clip: the
    // length is 2 instead of 1 and the handler adds 3 once.
    animator->runtimeAnimatorController = overrides;
    Frames(1);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 2);
    EXPECT_EQ(listener->blinks, 3);
    EXPECT_TRUE(listener->steps.empty()); // the original clip's events are gone with it
    // Setting null removes the override, and the slot gives the base controller's clip again.
    overrides->Set("Idle", nullptr);
    EXPECT_EQ(overrides->Get("Idle"), controller->states[0].clip);
}

TEST_F(AnimatorTest, ParametersByNameAndHashWithWarningsForMistakes) {
    animator->SetInteger(Animator::StringToHash("Weapon"), 2);
    EXPECT_EQ(animator->GetInteger("Weapon"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1); // the default
    EXPECT_TRUE(animator->HasParameter(Animator::StringToHash("Die")));
    EXPECT_EQ(animator->parameterCount(), 5);
    LogCapture logs;
    animator->SetBool("Missing", true);
    // Both mistakes, an unknown name and a setter of the wrong type, warn and let the test go on.
    // The capture starts after the valid calls above, so the count of 2 belongs to these two
    // lines.
    animator->SetFloat("IsRun", 1); // a bool
    EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
    animator->SetTrigger("Attack");
    // The trigger is withdrawn before a frame could consume it, so Idle never leaves for Attack.
    animator->ResetTrigger("Attack");
    Frames(2);
    EXPECT_TRUE(In("Idle"));
    // Rebind puts parameters back to their defaults; Weapon declares none, so the 2 set above
    // becomes 0.
    animator->Rebind();
    EXPECT_EQ(animator->GetInteger("Weapon"), 0);
}

TEST_F(AnimatorTest, DisabledOrStoppedAnimatorHoldsItsTime) {
    Frames(1);
    animator->speed = 0;
    Frames(2);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    // At speed 2 one frame counts as 0.5 s, which takes the normalised time from 0.25 to 0.75.
    animator->speed = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
    // This must be set before disabling, since the test expects the state and its time to survive
    // the two disabled frames.
    animator->keepAnimatorStateOnDisable = true;
    animator->SetEnabled(false);
    Frames(2);
    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
    // Play switches at once: the state and the journal are checked without a frame in between.
    animator->Play("Dead");
    EXPECT_TRUE(In("Dead"));
    EXPECT_EQ(Journal().back(), "enter Dead");

    // With scaled time stopped, Dead stays at 0 even at speed 1. Switching to unscaled time lets
    // the same animator advance while the scale is still 0.
    Time::SetTimeScale(0);
    animator->speed = 1;
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(2);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f); // 0.5 s of a 2 s clip
}

// Each bad part is dropped on its own and the rest still loads. The input holds eight faults: two
// parameters, the default state, two transitions, a repeated state name, a state without a name
// and an anyState that is no array.
TEST_F(AnimatorTest, BrokenControllerPartsAreDroppedWithLoggedPaths) {
    LogCapture logs;
    auto broken = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "A", "type": "Vector"}, {"type": "Bool"}],
      "defaultState": "Nowhere",
      "states": [{"name": "S", "transitions": [{"to": "Ghost", "conditions": [{"parameter": "A", "mode": "If"}]},
                                                {"to": "S"}]},
                 {"name": "S"}, {"length": 2}],
      "anyState": "no"
    })"),
                                               "Broken.controller");
    EXPECT_EQ(broken->parameters.size(), 0u);
    ASSERT_EQ(broken->states.size(), 1u);
    // One transition leads to a state that does not exist. The other names a real state but has
    // neither conditions nor an exit time, and it is dropped too.
    EXPECT_TRUE(broken->states[0].transitions.empty());
    // The unknown default state falls back to the first state that was kept.
    EXPECT_EQ(broken->DefaultStateIndex(), 0);
    EXPECT_GE(logs.Count(LogLevel::Error, "Broken.controller"), 8);
    EXPECT_TRUE(logs.Contains("Broken.controller.parameters[0]"));
    EXPECT_TRUE(logs.Contains("Broken.controller.states[1].name"));

    // An array in place of the controller object still gives a usable controller, just without
    // states; the name hash then reads 0.
    auto empty = AnimatorController::FromJson(nlohmann::json::array(), "Empty");
    animator->runtimeAnimatorController = empty;
    Frames(1); // nothing to play: no crash
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().nameHash, 0);
}

} // namespace
