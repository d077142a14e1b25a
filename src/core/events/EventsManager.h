#pragma once
// The process-wide event bus: events are identified by exact, case-sensitive text keys.
// Handlers subscribe to a key, optionally for one event only.

#include <string>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/events/IEventHandler.h"
#include "core/singletons/Singleton.h"
#include "platform/engine/objects/Object.h"

namespace qv {

class EventsManager : public Singleton<EventsManager> {
public:
    struct EventHandlerInfo {
        IEventHandler* Handler = nullptr;
        bool ShouldAutoUnsubscribe = false;
        // Set when the handler is an engine object: a destroyed handler is skipped and dropped
        // instead of being called through a dangling pointer.
        engine::Ref<engine::Object> Owner;
        bool IsEngineObject = false;
        std::uint64_t Id = 0;
        bool Alive() const { return Handler && (!IsEngineObject || Owner); }
    };

    void Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe = false);
    void Unsubscribe(const std::string& key, IEventHandler* eventHandler);
    void Send(const std::string& key, const EventParameters& pars = {});
    int HandlerCount(const std::string& key) const;

private:
    std::unordered_map<std::string, std::vector<EventHandlerInfo>> _handlersDictionary;
    std::uint64_t _nextId = 1;
    // One-shot entries already called by the dispatch in progress (nested sends included), so
    // a key sent again from a handler reaches each of them once.
    std::unordered_set<std::uint64_t> _deliveredOnce;
    int _sendDepth = 0;
};

} // namespace qv
