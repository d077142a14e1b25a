#pragma once
// A one-shot event of a screen: raising it takes the current subscribers, empties the event
// and then calls the taken ones in subscription order. A subscriber that subscribes again
// while it runs is kept for the next raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qv {

template <typename... Args> class OneShotEvent {
public:
    using Token = std::uint64_t;

    Token Subscribe(std::function<void(Args...)> handler) {
        if (!handler) return 0;
        const Token token = ++_nextToken;
        _handlers.push_back({token, std::move(handler)});
        return token;
    }
    void Unsubscribe(Token token) {
        if (token == 0) return;
        std::erase_if(_handlers, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { _handlers.clear(); }
    int Count() const { return static_cast<int>(_handlers.size()); }

    void Raise(Args... args) {
        std::vector<Entry> taken;
        taken.swap(_handlers);
        for (Entry& e : taken) e.handler(args...);
    }

private:
    struct Entry {
        Token token;
        std::function<void(Args...)> handler;
    };
    std::vector<Entry> _handlers;
    Token _nextToken = 0;
};

} // namespace qv
