#pragma once
// Two one-line lifetimes designers attach to objects: destroy after a delay, and survive
// scene loads.

#include "platform/engine/objects/Component.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AutoDestroySceneObject : public engine::Behaviour {
public:
    void Start() override;

private:
    static const engine::TypeRegistration reflection;
    float _destroyTime = 0;
};

class PersistentSceneObject : public engine::Behaviour {
public:
    void Awake() override;
};

} // namespace qv
