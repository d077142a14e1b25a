#pragma once
// Spins about each axis at its own speed, from one of the frame hub's updater lists.

#include "core/components/HubUpdater.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

enum class SpaceType { None = 0, Local = 1, World = 2 };

class RotatableSceneObject : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void Rotate(float deltaTime);
    void SetRotateVector(engine::Vector3 vector) { _rotateVector = vector; }

private:
    static const engine::TypeRegistration reflection;
    engine::Vector3 _rotateVector{0};
    SpaceType _spaceType = SpaceType::Local;
    EngineUpdateType _updateType = EngineUpdateType::Default;
    HubUpdater _updater;
};

} // namespace qv
