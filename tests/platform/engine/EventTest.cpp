/*
 * Checks how an engine event calls its handlers: in subscription order, and with handlers being
 * added, removed, cleared, nested, thrown from or destroyed while a dispatch is running. The tests
 * record calls in a local log or counter, invoke the event and compare. Tests whose receivers are
 * engine components run on the fixture, since they create and destroy objects and advance frames.
 * Inside a dispatch a removal counts at once, while an addition waits until the outermost dispatch
 * is over.
 */
#include <gtest/gtest.h>

#include "platform/engine/runtime/Event.h"

using namespace engine;

namespace {

// On puts the id in the hundreds so that the log tells receivers apart: id 2 called with 5 logs
// 205. The log belongs to the test and must outlive the receiver.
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
    // Invoke(1) gives 1 and 1 * 10 = 10. The once handler is then gone, so Invoke(2) adds only 2.
    EXPECT_EQ(log, (std::vector<int>{1, 10, 2}));
}

TEST(Event, SubscribingAndUnsubscribingDuringDispatch) {
    Event<> e;
    std::vector<std::string> log;
    // Declared before the first handler, which captures it by reference: the real token is
    // assigned only after that handler has been subscribed, and is read when the event runs.
    SubscriptionToken second = 0;
    e.Subscribe([&] {
        log.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&] { log.push_back("added"); });
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    e.Invoke();
    // "second" was still subscribed when the dispatch began, but is removed before its turn.
    // "added" joined during the dispatch and has to wait.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    e.Invoke();
    // The first handler runs again here and subscribes another "added", which again waits, so the
    // log shows just one.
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
    // Only a's On was removed. b.On logs 2 * 100 + 5 = 205 and a.Other logs -5; a leftover a.On
    // would have logged 105.
    EXPECT_EQ(log, (std::vector<int>{205, -5}));
    // A lambda offers no receiver and method to compare, so equality follows the action it was
    // copied from: a copy matches, a separately written lambda with the same body does not.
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
    // The first handler counts once and removes itself, then Clear drops the third before its
    // turn. The second Invoke finds no handlers.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());
}

} // namespace

#include "platform/engine/objects/GameObject.h"
#include "support/EngineFixture.h"

namespace {

struct Listener : engine::Behaviour {
    int calls = 0;
    void On(int) { ++calls; }
    void OnConst(int) const { ++constCalls; }
    mutable int constCalls = 0;
};

// Lets the tests pass a derived pointer together with a method of its base, where the two class
// types differ.
struct DerivedListener : Listener {};

class WeakReceiverTest : public qvtest::EngineFixture {};

// Each row ends the listener's life a different way before (or while) the event runs; the
// event must never reach it afterwards. Under the sanitizer build a call into the freed
// listener is a heap-use-after-free.
TEST_F(WeakReceiverTest, ADestroyedReceiverIsSkippedAndDropped) {
    enum class End { DestroyImmediate, DeferredDestroy, DeferredDestroyFreed, ByEarlierHandler };
    for (End end : {End::DestroyImmediate, End::DeferredDestroy, End::DeferredDestroyFreed, End::ByEarlierHandler}) {
        SCOPED_TRACE(static_cast<int>(end));
        Event<int> e;
        auto* go = GameObject::Create("listener");
        auto* listener = go->AddComponent<DerivedListener>();
        auto* constListener = go->AddComponent<Listener>();
        int others = 0;
        // Captured by value in the destroying handler below. That handler runs again on Invoke(2),
        // when the reference already reads empty, whereas the raw pointer would dangle.
        Ref<GameObject> ref(go);
        if (end == End::ByEarlierHandler) e.Subscribe([ref](int) { DestroyImmediate(ref.Get()); });
        e.Subscribe(listener, &Listener::On);
        e.Subscribe(Action<int>(constListener, &Listener::OnConst));
        e.Subscribe([&](int) { ++others; });
        // Two listener handlers and the counting lambda make 3; the destroying handler, subscribed
        // ahead of them, makes 4.
        EXPECT_EQ(e.Count(), end == End::ByEarlierHandler ? 4 : 3);
        switch (end) {
        case End::DestroyImmediate: DestroyImmediate(go); break;
        // No frame runs here, so the object is marked as destroyed but its deferred teardown is
        // still to come. The event must already skip it.
        case End::DeferredDestroy: Destroy(go); break;
        case End::DeferredDestroyFreed:
            Destroy(go);
            Frames(1);
            break;
        case End::ByEarlierHandler: break;
        }
        e.Invoke(1);
        e.Invoke(2);
        EXPECT_EQ(others, 2);
        // Both listener handlers have been dropped from the list, not merely skipped: 4 - 2 = 2 or
        // 3 - 2 = 1 remain.
        EXPECT_EQ(e.Count(), end == End::ByEarlierHandler ? 2 : 1);
        // Completes a deferred destroy that is still pending before the next row creates its
        // objects.
        Frames(1);
    }
}

// A component's event whose handler destroys the component's object at once: the dispatch
// stops there without touching the freed event, also when it runs nested in another dispatch
// of the same event. Under the sanitizer build any later touch is a heap-use-after-free.
struct Announcer : engine::Behaviour {
    Event<int> OnSomething;
};

TEST_F(WeakReceiverTest, AHandlerDestroyingTheEventsOwnerEndsTheDispatch) {
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested);
        auto* announcer = GameObject::Create("announcer")->AddComponent<Announcer>();
        Ref<GameObject> owner(announcer->gameObject());
        int before = 0, after = 0, depth = 0;
        announcer->OnSomething.Subscribe([&](int) { ++before; });
        announcer->OnSomething.Subscribe([&, announcer](int value) {
            // In the nested row the first call finds depth 0 and invokes the event again. The
            // inner call finds depth 1 and destroys the owner, so two dispatches are active at
            // that moment.
            if (nested && depth++ == 0) {
                announcer->OnSomething.Invoke(value + 1);
                // The inner dispatch has destroyed the announcer, so the pointer must not be used
                // from here on.
                return;
            }
            DestroyImmediate(owner.Get());
        });
        announcer->OnSomething.Subscribe([&](int) { ++after; });
        announcer->OnSomething.Invoke(1);
        EXPECT_FALSE(owner);
        // Nested, the first handler runs once for the outer dispatch and once for the inner one,
        // both before the destruction.
        EXPECT_EQ(before, nested ? 2 : 1);
        EXPECT_EQ(after, 0) << "handlers after the destroying one are not called";
    }
}

TEST_F(WeakReceiverTest, ALiveReceiverIsCalledAndRemovableByAFreshAction) {
    Event<int> e;
    auto* listener = GameObject::Create("listener")->AddComponent<DerivedListener>();
    e.Subscribe(listener, &Listener::On);
    e.Invoke(1);
    EXPECT_EQ(listener->calls, 1);
    // Built from the derived pointer and the base's method, like the subscription.
    e.Unsubscribe(Action<int>(listener, &Listener::On));
    e.Invoke(2);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_TRUE(e.Empty());
    // Built while the listener lives and used after its end, to show that an action tracks its
    // receiver without belonging to an event.
    Action<int> action(listener, &Listener::On);
    DestroyImmediate(listener->gameObject());
    EXPECT_TRUE(action.Expired());
    EXPECT_FALSE(action);
    action(3); // calls nothing
}

// A throwing handler must not leave the event thinking a dispatch still runs: removals and
// additions made afterwards take effect as usual.
TEST(Event, AThrowingHandlerLeavesTheEventConsistent) {
    Event<> e;
    int calls = 0;
    SubscriptionToken removed = e.Subscribe([&] { ++calls; });
    e.Subscribe([&] {
        e.Subscribe([&] { calls += 10; });
        throw std::runtime_error("boom");
    });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    e.Unsubscribe(removed);
    e.Clear();
    int after = 0;
    e.Subscribe([&] { ++after; });
    e.Invoke();
    EXPECT_EQ(after, 1);
    // Only the first handler's increment counts. The one that adds 10 was subscribed during the
    // failed dispatch and cleared before the next Invoke.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 1);
}

TEST(Event, NestedDispatchAndOnceHandlersAddedDuringDispatch) {
    Event<int> e;
    std::vector<int> log;
    bool nested = false;
    e.Subscribe([&](int v) {
        log.push_back(v);
        if (!nested) {
            nested = true;
            e.SubscribeOnce([&](int w) { log.push_back(100 + w); });
            e.Invoke(v + 1); // the new handler waits for the next outer dispatch
        }
    });
    e.Invoke(1);
    e.Invoke(5);
    e.Invoke(7);
    // Invoke(1) logs 1 and, from the nested call, 2. Invoke(5) logs 5 and 100 + 5 = 105, which
    // uses up the once handler, so Invoke(7) logs only 7.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 5, 105, 7}));
}

} // namespace
