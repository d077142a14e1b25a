#pragma once
// One registration on a frame-hub updater list, made while a component is enabled. It keeps
// a weak handle to the hub it was added to, so removing it during teardown, after the hub is
// gone, neither touches a dead hub nor creates a new one.

#include "core/singletons/EngineUpdateType.h"
#include "core/singletons/MainGameComponent.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace qv {

class HubUpdater {
public:
    void Add(EngineUpdateType type, engine::Action<> action) {
        Remove();
        MainGameComponent* hub = MainGameComponent::Instance();
        if (!hub) return;
        _hub = engine::Ref<MainGameComponent>(hub);
        _type = type;
        _action = action;
        hub->AddUpdater(type, std::move(action));
    }
    void Remove() {
        if (MainGameComponent* hub = _hub.Get()) hub->RemoveUpdater(_type, _action);
        _hub.Reset();
        _action = nullptr;
    }
    bool IsRegistered() const { return static_cast<bool>(_hub); }

private:
    engine::Ref<MainGameComponent> _hub;
    EngineUpdateType _type = EngineUpdateType::Default;
    engine::Action<> _action;
};

} // namespace qv
