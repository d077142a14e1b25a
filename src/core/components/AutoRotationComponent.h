#pragma once
// Turns its root about an axis at a steady speed, on the clock it is told to follow.

#include "core/time/TimeUpdateType.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AutoRotationComponent : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;
    void Simulate(float time);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    engine::Transform* Root() const { return _root.Get(); }

private:
    static const engine::TypeRegistration reflection;
    engine::Vector3 _axis{0, 1, 0};
    float _speed = 50;
    engine::Space _rotateSpace = engine::Space::Self;
    TimeUpdateType _updateType = TimeUpdateType::Default;
    engine::Ref<engine::Transform> _root;
};

} // namespace qv
