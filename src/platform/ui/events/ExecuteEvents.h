#pragma once
// Sends an event to the handlers on an object, or to the first object up the hierarchy that
// has one. Only enabled behaviours on active objects receive events; a handler that throws
// is logged and the others still run.

#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    template <typename H> static bool CanHandle(const GameObject* go) {
        if (!go || !go->IsAlive()) return false;
        for (auto& c : go->AllComponents())
            if (dynamic_cast<H*>(c.get()) && Receives(c.get())) return true;
        return false;
    }

    template <typename H, typename D> static bool Execute(GameObject* target, D& data, void (H::*fn)(D&)) {
        if (!target || !target->IsAlive()) return false;
        // Held by handle: a handler may destroy the object (even immediately) under the others.
        std::vector<std::pair<Ref<Component>, H*>> handlers;
        for (auto& c : target->AllComponents())
            if (auto* h = dynamic_cast<H*>(c.get()); h && Receives(c.get())) handlers.emplace_back(c.get(), h);
        for (auto& [component, handler] : handlers) {
            Component* live = component.Get();
            if (!live) continue;
            Engine::Guard(live, "event handler", [&, handler = handler] { (handler->*fn)(data); });
        }
        return !handlers.empty();
    }

    // The first object from `root` up that can handle H, or nullptr.
    template <typename H> static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go; go = go->Parent())
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }

    template <typename H, typename D> static GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(D&)) {
        for (const Ref<GameObject>& go : Chain(root))
            if (GameObject* live = go.Get(); live && Execute<H>(live, data, fn)) return go.Get();
        return nullptr;
    }

    // `root` and its ancestors, by handle, taken before any handler runs.
    static std::vector<Ref<GameObject>> Chain(GameObject* root) {
        std::vector<Ref<GameObject>> chain;
        for (GameObject* go = root; go; go = go->Parent()) chain.emplace_back(go);
        return chain;
    }

private:
    static bool Receives(Component* c) {
        if (!c->IsAlive()) return false;
        auto* b = dynamic_cast<Behaviour*>(c);
        return !b || b->isActiveAndEnabled();
    }
};

} // namespace engine
