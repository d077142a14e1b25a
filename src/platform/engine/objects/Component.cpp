/*
 * Answers a component's name, tag and transform queries from the object holding it, with fallbacks
 * while it has none, and passes changes of a behaviour's enabled flag to RefreshComponent, which
 * registers it and runs OnEnable or OnDisable.
 */
#include "platform/engine/objects/Component.h"

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::GetName() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    return _gameObject ? _gameObject->GetName() : empty;
}

void Component::SetName(std::string name) {
    if (_gameObject) _gameObject->SetName(std::move(name));
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return _gameObject ? _gameObject->tag() : untagged;
}

bool Component::CompareTag(const std::string& tag) const { return _gameObject && _gameObject->CompareTag(tag); }

Behaviour::~Behaviour() {
    // A slot of 0 or more means the engine's loop list still points here.
    if (_loopSlots[0] >= 0 && Engine::Exists()) Engine::Get().UnregisterEnabled(this);
}

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    // Stored before the refresh, which reads it to choose between enabling and disabling.
    _enabled = value;
    // While a hierarchy is being built (content files, copies) the builder wakes it at the end.
    if (gameObject() && IsAlive() && !gameObject()->HierarchyBuilding())
        gameObject()->RefreshComponent(this, gameObject()->activeInHierarchy());
}

bool Behaviour::isActiveAndEnabled() const {
    // An enabled behaviour under an inactive parent still gives false.
    return _enabled && gameObject() && IsAlive() && gameObject()->activeInHierarchy();
}

} // namespace engine
