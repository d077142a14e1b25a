// Animation events turned into bus events, impacts, effects and calls on other handlers, and
// animator states turned into events and bus keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/events/AnimationEffectEventHandler.h"
#include "core/events/AnimationGroupEventHandler.h"
#include "core/events/AnimationImpactsEventHandler.h"
#include "core/events/AnimationKeysEventHandler.h"
#include "core/events/EventKeys.h"
#include "core/events/EventsManager.h"
#include "core/singletons/MulticallLockerManager.h"
#include "core/events/StateAnimatorListener.h"
#include "core/events/StateMachineCustomBehaviour.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

// Keeps the keys in order of arrival and drops the parameters. One recorder can listen to several
// keys, and the list then tells which of them came.
struct Recorder : IEventHandler {
    std::vector<std::string> got;
    void OnEvent(const std::string& key, const EventParameters&) override { got.push_back(key); }
};

// Counts what reaches EventHandled, behind the base class's lock.
class CountingHandler : public AnimationEventHandler {
public:
    // Filled only from EventHandled, so an empty list means that the base class held the event
    // back or never got it.
    std::vector<std::string> handled;

protected:
    void EventHandled(const std::string& eventKey) override { handled.push_back(eventKey); }
};

class AnimationRelaysTest : public qvtest::EngineFixture {};

TEST_F(AnimationRelaysTest, KeysHandlerSendsTheFirstMatchingRecordAndNothingWhenLocked) {
    auto* handler = engine::GameObject::Create("Card")->AddComponent<AnimationKeysEventHandler>();
    // Two records share "Shake" to show that the search stops at the first one. The "always"
    // recorder also listens to "Second", so a relay of the second record would show up in its
    // list.
    handler->Records() = {{"Shake", "Game/Animations/CardShakeEnded"},
                          {"Shake", "Second"},
                          {"Hide", "Game/Animations/GameInfoHided"}};
    Recorder once, always;
    // The last argument makes the subscription one-shot: the bus drops it after one event, while
    // "always" stays subscribed.
    EventsManager::Instance()->Subscribe("Game/Animations/CardShakeEnded", &once, true);
    EventsManager::Instance()->Subscribe("Game/Animations/CardShakeEnded", &always);
    EventsManager::Instance()->Subscribe("Second", &always);

    // Of the three calls two find a record, so "always" ends with two entries and "once" with one;
    // "shake" adds nothing.
    handler->OnEvent("Shake");
    handler->OnEvent("Shake");
    handler->OnEvent("shake"); // keys are compared exactly
    EXPECT_EQ(once.got.size(), 1u) << "a one-shot bus handler hears one relayed event";
    EXPECT_EQ(always.got,
              (std::vector<std::string>{"Game/Animations/CardShakeEnded", "Game/Animations/CardShakeEnded"}))
        << "only the first record of a key is sent";

    handler->IsLocked = true;
    handler->OnEvent("Shake");
    EXPECT_EQ(always.got.size(), 2u) << "a locked handler ignores events";
}

TEST_F(AnimationRelaysTest, BusHandlerSubscribingDuringARelayedEventHearsOnlyTheNextOne) {
    auto* handler = engine::GameObject::Create("Button")->AddComponent<AnimationKeysEventHandler>();
    handler->Records() = {{"Up", EventKeys::GameAnimationsButtonUpEvent}};
    Recorder late;
    // Subscribes another handler to the very key being sent, which changes the bus's handler list
    // in the middle of a dispatch.
    struct Subscriber : IEventHandler {
        Recorder* late = nullptr;
        void OnEvent(const std::string& key, const EventParameters&) override {
            EventsManager::Instance()->Subscribe(key, late);
        }
    } first;
    first.late = &late;
    // One-shot, so that "late" is subscribed a single time; a lasting subscription would add it
    // again on each event.
    EventsManager::Instance()->Subscribe(EventKeys::GameAnimationsButtonUpEvent, &first, true);

    // Traced through: the first "Up" runs only "first", which adds "late" and is dropped. The
    // second and third reach "late", giving two entries, and "late" is the one handler left in the
    // count below.
    handler->OnEvent("Up");
    EXPECT_TRUE(late.got.empty()) << "subscribed during the dispatch, so not called by it";
    handler->OnEvent("Up");
    handler->OnEvent("Up");
    EXPECT_EQ(late.got.size(), 2u) << "then every later one, while the one-shot subscriber is gone";
    EXPECT_EQ(EventsManager::Instance()->HandlerCount(EventKeys::GameAnimationsButtonUpEvent), 1);
}

TEST_F(AnimationRelaysTest, AnimationEventReachesTheHandlerThroughTheAnimator) {
    engine::GameObject* go = engine::GameObject::Create("Hero");
    auto* handler = go->AddComponent<CountingHandler>();
    auto* animator = go->AddComponent<engine::Animator>();
    // The clip event names the method to call, OnEvent, and the string to pass. The handler sits
    // on the animator's own object, where the event is delivered.
    animator->runtimeAnimatorController = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "defaultState": "Wave",
      "states": [{"name": "Wave", "clip": "Wave", "length": 1, "loop": true,
                  "events": [{"time": 0.2, "function": "OnEvent", "string": "Hand/Up"}]}]})"),
                                                                               "Hero.controller");
    // The frames have to carry the clip past 0.2 but stop short of 1.2, where the loop would fire
    // the event a second time and the list would hold two entries.
    Frames(30);
    EXPECT_EQ(handler->handled, std::vector<std::string>{"Hand/Up"});
}

TEST_F(AnimationRelaysTest, GroupPassesEventsToItsUnlockedChildrenOnly) {
    engine::GameObject* go = engine::GameObject::Create("Group");
    auto* group = go->AddComponent<AnimationGroupEventHandler>();
    auto* open = go->AddComponent<CountingHandler>();
    auto* locked = go->AddComponent<CountingHandler>();
    // Sits on an object of its own, so that destroying it leaves the group and the other two
    // handlers alive.
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<CountingHandler>();
    locked->IsLocked = true;
    // One entry for each case the group must cope with: a working handler, a locked one, one
    // destroyed before use, a null, and the group itself, which would call itself without end if
    // it were not skipped.
    group->Handlers() = {open, locked, gone, nullptr, group};
    engine::DestroyImmediate(gone->gameObject());

    group->OnEvent("Step");
    EXPECT_EQ(open->handled, std::vector<std::string>{"Step"}) << "once, though the group also lists itself";
    EXPECT_TRUE(locked->handled.empty());

    group->IsLocked = true;
    group->OnEvent("Step");
    EXPECT_EQ(open->handled.size(), 1u) << "a locked group passes nothing on";
}

TEST_F(AnimationRelaysTest, ImpactHandlerPlaysTheRecordBehindItsThrottle) {
    auto* handler = engine::GameObject::Create("Piece")->AddComponent<AnimationImpactsEventHandler>();
    handler->Records().resize(2);
    handler->Records()[0].Key = "Break";
    // The two records differ in their multicall key, so the lock found afterwards tells which
    // impact was played: "piece_break" is locked and "never" is free, hence only the first match
    // ran.
    handler->Records()[0].Impact.SetMulticall({"piece_break", 0.05f});
    handler->Records()[1].Key = "Break";
    handler->Records()[1].Impact.SetMulticall({"never", 0.05f});

    handler->OnEvent("Break");
    EXPECT_TRUE(MulticallLockerManager::Instance()->IsLocked("piece_break"));
    EXPECT_FALSE(MulticallLockerManager::Instance()->IsLocked("never"));
    // The call is made on a temporary copy of the record. It is refused all the same, because the
    // lock is kept by MulticallLockerManager under the key and not in the record. No frame has
    // passed since the event, so the lock still holds.
    EXPECT_FALSE(GameImpactInfo(handler->Records()[0].Impact).Impact())
        << "a second impact at once is throttled";
}

TEST_F(AnimationRelaysTest, EffectHandlerSpawnsAtTheSpawnerAndSkipsAMissingSpawner) {
    engine::GameObject* prototype = engine::GameObject::Create("Sparks");
    auto* sparks = prototype->AddComponent<engine::ParticleSystem>();
    // Switched off before anything is spawned, so that the search by name below finds the spawned
    // instance and not this template.
    prototype->SetActive(false);
    engine::GameObject* place = engine::GameObject::Create("Muzzle");
    place->transform()->SetPosition({1, 2, 3});
    auto* spawner = place->AddComponent<EffectSpawner>();
    spawner->Info.SourceEffect = sparks;

    auto* handler = engine::GameObject::Create("Gun")->AddComponent<AnimationEffectEventHandler>();
    // "Empty" has a record but no spawner. It is sent first, so the handler has to get past the
    // null and still serve "Shot" afterwards.
    handler->Records() = {{"Empty", nullptr}, {"Shot", spawner}};
    handler->OnEvent("Empty");
    handler->OnEvent("Shot");
    // The pool names its instances after the template; the template itself stays switched off.
    const auto spawned = engine::GameObject::Find("Sparks");
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned, prototype);
    // The position is that of "Muzzle", which carries the spawner, and not that of "Gun", which
    // carries the handler.
    EXPECT_EQ(spawned->transform()->position(), engine::Vector3(1, 2, 3));

    spawner->Info.SourceEffect = nullptr;
    engine::LogCapture log;
    EXPECT_FALSE(spawner->Spawn());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "EffectSpawner"), 0) << "a spawner without an effect is silent";
}

TEST_F(AnimationRelaysTest, StateBehavioursReportEntryAndExitAndSendTheExitKey) {
    // Leaving "Shown" is what both behaviours report. The transition has duration 0, so no blend
    // delays the exit, and "Hidden" has no behaviours of its own.
    auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "Close", "type": "Trigger"}],
      "defaultState": "Shown",
      "states": [
        {"name": "Shown", "length": 1, "loop": true,
         "behaviours": [{"type": "StateMachineCustomBehaviour"}, {"type": "StateAnimatorListener", "exitKey": "Popup/Closed"}],
         "transitions": [{"to": "Hidden", "conditions": [{"parameter": "Close", "mode": "If"}], "duration": 0}]},
        {"name": "Hidden", "length": 1}]})"),
                                                           "Popup.controller");
    engine::GameObject* go = engine::GameObject::Create("Popup");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = controller;
    Recorder bus;
    // Subscribed before the first frame, so a key wrongly sent on entering "Shown" would be
    // recorded as well.
    EventsManager::Instance()->Subscribe("Popup/Closed", &bus);
    // The animator needs this frame to enter its default state before its behaviours are asked
    // for. That entry is over when the counters subscribe, which is why the enter count stays 0.
    Frames(1);
    auto custom = animator->GetBehaviours<StateMachineCustomBehaviour>();
    ASSERT_EQ(custom.size(), 1u);
    int exits = 0;
    custom[0]->OnStateExitEvent.Subscribe([&] { ++exits; });
    int enters = 0;
    custom[0]->OnStateEnterEvent.Subscribe([&](const engine::AnimatorStateInfo&) { ++enters; });

    animator->SetTrigger("Close");
    Frames(2);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(bus.got, std::vector<std::string>{"Popup/Closed"});
}

} // namespace
