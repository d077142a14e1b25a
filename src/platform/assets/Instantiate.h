#pragma once
// Copies of scene objects and templates. The copy gets the original's objects, transforms
// and reflected component fields; references that pointed inside the original point at the
// matching parts of the copy, references outside stay as they were. The copy's root is
// named "<name>(Clone)" and is woken at once (unless a hierarchy is being built).

#include <memory>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

// At the original's world position and rotation, at the root of the active scene.
GameObject* Instantiate(const GameObject* original);
// Under `parent`: with the original's local values, or keeping its world placement.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

template <typename T> T* CloneComponentOf(const T* original, GameObject* clone) {
    // The copy's component at the same place as the original's in its object.
    if (!original || !clone) return nullptr;
    const GameObject* from = original->gameObject();
    const auto& list = from->AllComponents();
    int index = 0;
    for (auto& c : list) {
        if (c.get() == original) break;
        if (dynamic_cast<const T*>(c.get())) ++index;
    }
    auto found = clone->GetComponents<T>();
    return index < static_cast<int>(found.size()) ? found[index] : nullptr;
}

template <typename T, typename = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    if (!original) return nullptr;
    GameObject* clone = parent ? Instantiate(original->gameObject(), parent, worldPositionStays)
                               : Instantiate(original->gameObject());
    return CloneComponentOf(original, clone);
}
template <typename T, typename = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    if (!original) return nullptr;
    return CloneComponentOf(original, Instantiate(original->gameObject(), position, rotation, parent));
}
template <typename T> auto Instantiate(const std::shared_ptr<T>& original) { return Instantiate(original.get()); }
template <typename T, typename... A> auto Instantiate(const std::shared_ptr<T>& original, A&&... args) {
    return Instantiate(original.get(), std::forward<A>(args)...);
}

} // namespace engine
