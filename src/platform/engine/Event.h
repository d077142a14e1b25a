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

#include "platform/engine/Log.h"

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
    template <typename T, typename R> Action(T* receiver, R (T::*method)(Args...)) {
        _fn = [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); };
        _receiver = receiver;
        _method = detail::MethodKey::From(method);
    }
    template <typename T, typename R> Action(const T* receiver, R (T::*method)(Args...) const) {
        _fn = [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); };
        _receiver = receiver;
        _method = detail::MethodKey::From(method);
    }

    explicit operator bool() const { return static_cast<bool>(_fn); }
    void operator()(Args... args) const {
        if (_fn) _fn(std::forward<Args>(args)...);
    }
    bool operator==(const Action& other) const {
        if (!_fn || !other._fn) return !_fn && !other._fn;
        if (_receiver || other._receiver) return _receiver == other._receiver && _method == other._method;
        return _id == other._id;
    }
    const void* Receiver() const { return _receiver; }

private:
    std::function<void(Args...)> _fn;
    const void* _receiver = nullptr;
    detail::MethodKey _method;
    std::uint64_t _id = 0;
};

using SubscriptionToken = std::uint64_t;

// Multicast event. Handlers run in subscription order. A handler may subscribe or
// unsubscribe (itself or others) while the event runs: handlers added during a dispatch
// wait for the next one, handlers removed during a dispatch are not called.
template <typename... Args> class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionToken Subscribe(Action<Args...> handler) { return Add(std::move(handler), false); }
    SubscriptionToken SubscribeOnce(Action<Args...> handler) { return Add(std::move(handler), true); }
    template <typename T, typename R> SubscriptionToken Subscribe(T* receiver, R (T::*method)(Args...)) {
        return Add(Action<Args...>(receiver, method), false);
    }

    SubscriptionToken operator+=(Action<Args...> handler) { return Subscribe(std::move(handler)); }
    void operator-=(const Action<Args...>& handler) { Unsubscribe(handler); }

    void Unsubscribe(SubscriptionToken token) {
        for (auto& e : _entries)
            if (e.alive && e.token == token) {
                e.alive = false;
                break;
            }
        Compact();
    }
    // Removes the last subscription equal to the handler (same receiver and operation).
    void Unsubscribe(const Action<Args...>& handler) {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
            if (it->alive && it->handler == handler) {
                it->alive = false;
                break;
            }
        Compact();
    }
    template <typename T, typename R> void Unsubscribe(T* receiver, R (T::*method)(Args...)) {
        Unsubscribe(Action<Args...>(receiver, method));
    }
    // Removes every subscription whose receiver is the given object.
    void UnsubscribeReceiver(const void* receiver) {
        for (auto& e : _entries)
            if (e.handler.Receiver() == receiver) e.alive = false;
        Compact();
    }
    void Clear() {
        for (auto& e : _entries) e.alive = false;
        Compact();
    }

    void Invoke(Args... args) {
        ++_depth;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
            if (!_entries[i].alive) continue;
            if (_entries[i].once) _entries[i].alive = false;
            Action<Args...> handler = _entries[i].handler;
            handler(args...);
        }
        --_depth;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    int Count() const {
        return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return e.alive; }));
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
        _entries.push_back({std::move(handler), token, once, true});
        return token;
    }
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
    }
    std::vector<Entry> _entries;
    SubscriptionToken _nextToken = 1;
    int _depth = 0;
};

} // namespace engine
