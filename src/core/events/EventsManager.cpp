#include "core/events/EventsManager.h"

namespace qv {

void EventsManager::Subscribe(const std::string& key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe) {
    if (!eventHandler) return;
    EventHandlerInfo info;
    info.Handler = eventHandler;
    info.ShouldAutoUnsubscribe = shouldAutoUnsubscribe;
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
            list.erase(e);
            return;
        }
}

void EventsManager::Send(const std::string& key, const EventParameters& pars) {
    auto it = _handlersDictionary.find(key);
    if (it == _handlersDictionary.end()) return;
    const auto copy = it->second;
    for (const auto& entry : copy) {
        if (!entry.Alive()) continue;
        entry.Handler->OnEvent(key, pars);
    }
    // Clean-up walks the current list from its end: one-shot entries and destroyed handlers go.
    auto& list = _handlersDictionary[key];
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        if (!list[i].Alive())
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else if (list[i].ShouldAutoUnsubscribe)
            Unsubscribe(key, list[i].Handler);
    }
}

int EventsManager::HandlerCount(const std::string& key) const {
    auto it = _handlersDictionary.find(key);
    return it == _handlersDictionary.end() ? 0 : static_cast<int>(it->second.size());
}

} // namespace qv
