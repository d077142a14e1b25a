#pragma once
// Delegates and multicast events. An Action remembers who it calls (receiver and member
// function) so that a freshly built action for the same receiver and operation compares
// equal to the one registered earlier, which is how updater lists and events remove entries.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Object.h"

namespace engine {

namespace detail {
inline std::uint64_t NextDelegateId() {
    static std::uint64_t next = 1;
    return next++;
}

// Bytes of a member-function pointer, so two actions can be compared by operation.
struct MethodKey {
    unsigned char bytes[sizeof(void (MethodKey::*)()) * 2]{};
    std::size_t size = 0;
    template <typename M> static MethodKey From(M method) {
        static_assert(sizeof(M) <= sizeof(bytes), "member pointer too large");
        MethodKey key;
        std::memcpy(key.bytes, &method, sizeof(M));
        key.size = sizeof(M);
        return key;
    }
    bool operator==(const MethodKey& other) const {
        return size == other.size && std::memcmp(bytes, other.bytes, size) == 0;
    }
};
} // namespace detail

template <typename... Args> class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}

    // A free callable: equal only to copies of itself.
    template <typename F,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action> &&
                                          std::is_invocable_v<F&, Args...>>>
    Action(F&& fn) : _fn(std::forward<F>(fn)), _id(detail::NextDelegateId()) {}

    // A receiver and one of its member functions: equal to any action built from the same pair.
    // When the receiver is an engine Object the action holds it weakly: once the object is
    // destroyed the action calls nothing and reads as expired, so a subscriber that forgot to
    // unsubscribe is skipped and dropped instead of being called through a dangling pointer.
    template <typename T, typename C, typename R,
              typename = std::enable_if_t<std::is_convertible_v<T*, C*>>>
    Action(T* receiver, R (C::*method)(Args...)) {
        C* target = receiver;
        _fn = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        Bind(receiver, detail::MethodKey::From(method));
    }
    template <typename T, typename C, typename R,
              typename = std::enable_if_t<std::is_convertible_v<const T*, const C*>>>
    Action(const T* receiver, R (C::*method)(Args...) const) {
        const C* target = receiver;
        _fn = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        Bind(receiver, detail::MethodKey::From(method));
    }

    explicit operator bool() const { return static_cast<bool>(_fn) && !Expired(); }
    void operator()(Args... args) const {
        if (_fn && !Expired()) _fn(std::forward<Args>(args)...);
    }
    bool operator==(const Action& other) const {
        if (!_fn || !other._fn) return !_fn && !other._fn;
        if (_receiver || other._receiver) return _receiver == other._receiver && _method == other._method;
        return _id == other._id;
    }
    const void* Receiver() const { return _receiver; }
    // True once a weakly held receiver was destroyed.
    bool Expired() const { return _life && !_life->target; }

private:
    template <typename T> void Bind(const T* receiver, const detail::MethodKey& method) {
        _receiver = receiver;
        _method = method;
        if constexpr (std::is_base_of_v<Object, T>)
            if (receiver) _life = static_cast<const Object*>(receiver)->Control();
    }

    std::function<void(Args...)> _fn;
    const void* _receiver = nullptr;
    std::shared_ptr<ObjectControl> _life; // set for engine-object receivers
    detail::MethodKey _method;
    std::uint64_t _id = 0;
};

using SubscriptionToken = std::uint64_t;

// Multicast event. Handlers run in subscription order. A handler may subscribe or
// unsubscribe (itself or others) while the event runs: handlers added during a dispatch
// wait for the next one, handlers removed during a dispatch are not called. A handler whose
// engine-object receiver was destroyed is skipped and dropped.
//
// Dispatch calls each handler in place: while any dispatch runs, new subscriptions wait in a
// side list and removals only mark entries, so the list being walked never moves.
//
// A handler may destroy the event itself (most events are members of a component, and a
// handler may DestroyImmediate that component's object): the dispatch then stops at once and
// touches nothing of the freed event; the handlers after it are not called.
template <typename... Args> class Event {
public:
    Event() = default;
    ~Event() {
        if (_destroyed) *_destroyed = true;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionToken Subscribe(Action<Args...> handler) { return Add(std::move(handler), false); }
    SubscriptionToken SubscribeOnce(Action<Args...> handler) { return Add(std::move(handler), true); }
    template <typename T, typename C, typename R> SubscriptionToken Subscribe(T* receiver, R (C::*method)(Args...)) {
        return Add(Action<Args...>(receiver, method), false);
    }

    SubscriptionToken operator+=(Action<Args...> handler) { return Subscribe(std::move(handler)); }
    void operator-=(const Action<Args...>& handler) { Unsubscribe(handler); }

    void Unsubscribe(SubscriptionToken token) {
        if (token == 0) return;
        for (auto* list : {&_entries, &_added})
            for (auto& e : *list)
                if (e.alive && e.token == token) {
                    e.alive = false;
                    Compact();
                    return;
                }
    }
    // Removes the last subscription equal to the handler (same receiver and operation).
    void Unsubscribe(const Action<Args...>& handler) {
        for (auto* list : {&_added, &_entries})
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                if (it->alive && it->handler == handler) {
                    it->alive = false;
                    Compact();
                    return;
                }
    }
    template <typename T, typename C, typename R> void Unsubscribe(T* receiver, R (C::*method)(Args...)) {
        Unsubscribe(Action<Args...>(receiver, method));
    }
    // Removes every subscription whose receiver is the given object.
    void UnsubscribeReceiver(const void* receiver) {
        for (auto* list : {&_entries, &_added})
            for (auto& e : *list)
                if (e.handler.Receiver() == receiver) e.alive = false;
        Compact();
    }
    void Clear() {
        for (auto* list : {&_entries, &_added})
            for (auto& e : *list) e.alive = false;
        Compact();
    }

    void Invoke(Args... args) {
        if (_entries.empty()) return;
        if (!_destroyed) _destroyed = std::make_shared<bool>(false);
        // Restores the depth even when a handler throws, so later compaction still happens;
        // leaves the event alone when a handler destroyed it.
        struct Depth {
            Event& event;
            std::shared_ptr<bool> destroyed;
            explicit Depth(Event& e) : event(e), destroyed(e._destroyed) { ++event._depth; }
            ~Depth() {
                if (*destroyed) return;
                --event._depth;
                event.Compact();
            }
        } depth(*this);
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = _entries[i];
            if (!e.alive) continue;
            if (e.handler.Expired()) {
                e.alive = false;
                continue;
            }
            if (e.once) e.alive = false;
            e.handler(args...);
            if (*depth.destroyed) return;
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    int Count() const {
        int n = 0;
        for (auto* list : {&_entries, &_added})
            for (auto& e : *list)
                if (e.alive && !e.handler.Expired()) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Action<Args...> handler;
        SubscriptionToken token;
        bool once;
        bool alive;
    };
    SubscriptionToken Add(Action<Args...> handler, bool once) {
        if (!handler) return 0;
        const SubscriptionToken token = _nextToken++;
        (_depth > 0 ? _added : _entries).push_back({std::move(handler), token, once, true});
        return token;
    }
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.alive || e.handler.Expired(); });
        if (_added.empty()) return;
        for (auto& e : _added)
            if (e.alive) _entries.push_back(std::move(e));
        _added.clear();
    }
    std::vector<Entry> _entries;
    std::vector<Entry> _added; // subscribed while a dispatch runs
    std::shared_ptr<bool> _destroyed; // made at the first dispatch; set by the destructor
    SubscriptionToken _nextToken = 1;
    int _depth = 0;
};

} // namespace engine
