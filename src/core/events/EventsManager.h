#pragma once
// The process-wide event bus: events are identified by exact, case-sensitive text keys.
// Handlers subscribe to a key, optionally for one event only.

#include <string>
#include <unordered_map>
#include <vector>

#include "core/events/IEventHandler.h"
#include "core/singletons/Singleton.h"
#include "platform/engine/Object.h"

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
        bool Alive() const { return Handler && (!IsEngineObject || Owner); }
    };

    void Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe = false);
    void Unsubscribe(const std::string& key, IEventHandler* eventHandler);
    void Send(const std::string& key, const EventParameters& pars = {});
    int HandlerCount(const std::string& key) const;

private:
    std::unordered_map<std::string, std::vector<EventHandlerInfo>> _handlersDictionary;
};

} // namespace qv
