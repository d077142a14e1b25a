#include <gtest/gtest.h>

#include "platform/engine/Event.h"

using namespace engine;

namespace {

struct Receiver {
    std::vector<int>* log;
    int id;
    void On(int v) { log->push_back(id * 100 + v); }
    void Other(int v) { log->push_back(-v); }
};

TEST(Event, HandlersRunInSubscriptionOrderAndOnceHandlersDropAfterFiring) {
    Event<int> e;
    std::vector<int> log;
    e.Subscribe([&](int v) { log.push_back(v); });
    e.SubscribeOnce([&](int v) { log.push_back(v * 10); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<int>{1, 10, 2}));
}

TEST(Event, SubscribingAndUnsubscribingDuringDispatch) {
    Event<> e;
    std::vector<std::string> log;
    SubscriptionToken second = 0;
    e.Subscribe([&] {
        log.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&] { log.push_back("added"); });
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, RemovalByReceiverAndMethodMatchesAFreshAction) {
    std::vector<int> log;
    Receiver a{&log, 1}, b{&log, 2};
    Event<int> e;
    e.Subscribe(&a, &Receiver::On);
    e.Subscribe(&b, &Receiver::On);
    e.Subscribe(&a, &Receiver::Other);
    EXPECT_TRUE(Action<int>(&a, &Receiver::On) == Action<int>(&a, &Receiver::On));
    EXPECT_FALSE(Action<int>(&a, &Receiver::On) == Action<int>(&b, &Receiver::On));
    EXPECT_FALSE(Action<int>(&a, &Receiver::On) == Action<int>(&a, &Receiver::Other));
    e.Unsubscribe(Action<int>(&a, &Receiver::On));
    e.Invoke(5);
    EXPECT_EQ(log, (std::vector<int>{205, -5}));
    Action<int> lambda([](int) {});
    Action<int> copy = lambda;
    EXPECT_TRUE(lambda == copy);
    EXPECT_FALSE(lambda == Action<int>([](int) {}));
}

TEST(Event, HandlerRemovingItselfAndClearDuringDispatch) {
    Event<> e;
    int calls = 0;
    SubscriptionToken self = 0;
    self = e.Subscribe([&] {
        ++calls;
        e.Unsubscribe(self);
    });
    e.Subscribe([&] { e.Clear(); });
    e.Subscribe([&] { ++calls; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());
}

} // namespace
