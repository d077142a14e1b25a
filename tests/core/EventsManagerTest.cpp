/*
 * Pins down who is called when a key is sent on the shared events bus, above all while the
 * subscriptions change. A handler records the keys it hears and may run a hook from inside the
 * bus's call, and that hook unsubscribes, subscribes or sends again. Each test then compares the
 * records with the count of handlers the bus still holds.
 */
#include <gtest/gtest.h>

#include "core/events/EventsManager.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

struct Handler : IEventHandler {
    std::vector<std::string> got;
    std::function<void()> during;
    void OnEvent(const std::string& key, const EventParameters&) override {
        got.push_back(key);
        if (during) during();
    }
};

class Bus : public qvtest::EngineFixture {};

TEST_F(Bus, OneShotHandlersGetOneEventAndCaseMatters) {
    auto* bus = EventsManager::Instance();
    Handler once, always;
    bus->Subscribe("Key", &once, true);
    bus->Subscribe("Key", &always);
    // Sent twice, so the one-shot handler hears the first and is dropped, while the other hears
    // both. The lower-case key reaches neither.
    bus->Send("Key");
    bus->Send("Key");
    bus->Send("key");
    EXPECT_EQ(once.got.size(), 1u);
    EXPECT_EQ(always.got.size(), 2u);
    EXPECT_EQ(bus->HandlerCount("Key"), 1);
}

TEST_F(Bus, ChangesDuringADispatchDoNotChangeWhoIsCalled) {
    auto* bus = EventsManager::Instance();
    Handler first, second, late;
    first.during = [&] {
        bus->Unsubscribe("K", &second);
        bus->Subscribe("K", &late);
        first.during = nullptr;
    };
    bus->Subscribe("K", &first);
    bus->Subscribe("K", &second);
    // The receivers are settled when the send starts: second is removed midway yet still hears
    // this one, and late has to wait for the next.
    bus->Send("K");
    EXPECT_EQ(second.got.size(), 1u) << "unsubscribed during the dispatch but still called in it";
    EXPECT_TRUE(late.got.empty());
    bus->Send("K");
    EXPECT_EQ(late.got.size(), 1u);
    EXPECT_EQ(second.got.size(), 1u);
}

TEST_F(Bus, DestroyedComponentHandlersAreSkipped) {
    struct ComponentHandler : EventHandlerBase {
        int calls = 0;
        void OnEvent(const std::string&, const EventParameters&) override { ++calls; }
    };
    auto* bus = EventsManager::Instance();
    auto* c = engine::GameObject::Create("H")->AddComponent<ComponentHandler>();
    bus->Subscribe("Tap", c);
    // The component goes away without unsubscribing. The bus has to notice that itself during the
    // send, instead of calling into a dead object.
    engine::DestroyImmediate(c->gameObject());
    bus->Send("Tap");
    EXPECT_EQ(bus->HandlerCount("Tap"), 0);
}

TEST_F(Bus, OneShotHandlerHearsOneEventEvenWhenTheKeyIsSentAgainFromAHandler) {
    auto* bus = EventsManager::Instance();
    Handler resender, once;
    resender.during = [&] {
        resender.during = nullptr;
        bus->Send("K");
    };
    bus->Subscribe("K", &resender);
    bus->Subscribe("K", &once, true);
    bus->Send("K");
    // The nested send and the outer one both have this handler to call, but only one of them may
    // do so. The resender hears both, hence 2, and is the one handler left.
    EXPECT_EQ(once.got.size(), 1u);
    EXPECT_EQ(resender.got.size(), 2u);
    EXPECT_EQ(bus->HandlerCount("K"), 1);
}

TEST_F(Bus, OneShotHandlerSubscribingItselfAgainStaysForTheNextEvent) {
    auto* bus = EventsManager::Instance();
    Handler once;
    once.during = [&] { bus->Subscribe("K", &once, true); };
    bus->Subscribe("K", &once, true);
    bus->Send("K");
    // Dropping the used one-shot entry must not take the new one made during the call with it. The
    // second send uses that one up and the third finds nobody, so the total is 2.
    EXPECT_EQ(bus->HandlerCount("K"), 1);
    once.during = nullptr;
    bus->Send("K");
    bus->Send("K");
    EXPECT_EQ(once.got.size(), 2u);
    EXPECT_EQ(bus->HandlerCount("K"), 0);
}

} // namespace
