/*
 * Delivers text-keyed events synchronously, in subscription order. Subscribe gives each entry its
 * own id; Send walks a copy of the key's list, so handlers may subscribe, unsubscribe or send
 * again meanwhile, and then cleans the live list. The ids of called one-shot entries stay in
 * _deliveredOnce until the outermost send ends.
 */
#include "core/events/EventsManager.h"

#include <algorithm>

namespace qv {

void EventsManager::Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe) {
    if (!eventHandler) return;
    EventHandlerInfo info;
    info.Handler = eventHandler;
    info.ShouldAutoUnsubscribe = shouldAutoUnsubscribe;
    info.Id = _nextId++;
    // A handler that is not an engine object gets no liveness check, so it must unsubscribe before
    // it is destroyed.
    if (auto* object = dynamic_cast<engine::Object*>(eventHandler)) {
        info.IsEngineObject = true;
        info.Owner = engine::Ref<engine::Object>(object);
    }
    _handlersDictionary[key].push_back(info);
}

void EventsManager::Unsubscribe(const std::string& key, IEventHandler* eventHandler) {
    auto it = _handlersDictionary.find(key);
    if (it == _handlersDictionary.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e)
        if (e->Handler == eventHandler) {
            // Just the first entry goes, so a handler subscribed twice to the key needs two calls.
            list.erase(e);
            return;
        }
}

void EventsManager::Send(const std::string& key, const EventParameters& pars) {
    auto it = _handlersDictionary.find(key);
    if (it == _handlersDictionary.end()) return;
    const auto copy = it->second;
    ++_sendDepth;
    struct Depth {
        EventsManager* self;
        ~Depth() {
            if (--self->_sendDepth == 0) self->_deliveredOnce.clear();
        }
    } depth{this};
    for (const auto& entry : copy) {
        if (!entry.Alive()) continue;
        // The insert fails for an id already called: a one-shot handler that sends the same key
        // from its OnEvent is skipped by the inner send.
        if (entry.ShouldAutoUnsubscribe && !_deliveredOnce.insert(entry.Id).second) continue;
        entry.Handler->OnEvent(key, pars);
    }
    // Clean-up: the one-shot entries that were called go, and so do destroyed handlers. Only the
    // very entries called are removed, so a one-shot handler that subscribed itself again during
    // the dispatch stays for the next event.
    auto& list = _handlersDictionary[key];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const EventHandlerInfo& e) {
                                  return !e.Alive() || (e.ShouldAutoUnsubscribe && _deliveredOnce.count(e.Id));
                              }),
               list.end());
}

int EventsManager::HandlerCount(const std::string& key) const {
    auto it = _handlersDictionary.find(key);
    return it == _handlersDictionary.end() ? 0 : static_cast<int>(it->second.size());
}

} // namespace qv
