#pragma once
// Copies another object's world position and rotation onto its own transform, from one of the
// frame hub's updater lists. The target is held weakly: once it is destroyed, following stops.

#include "core/components/HubUpdater.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class AttachedSceneObject : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void SetTarget(engine::Transform* target);
    void Refresh();

    engine::Transform* CurrentTarget() const { return _currentTarget.Get(); }

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::Transform> _target;
    bool _shouldAttachPosition = true;
    bool _shouldAttachRotation = true;
    EngineUpdateType _updateType = EngineUpdateType::Late;
    bool _isTargetNotNull = false;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Transform> _currentTarget;
    HubUpdater _updater;
};

} // namespace qv
