#pragma once
// One hand or holder of a character: holds a picked-up object at its take point with a fixed
// joint until the object is dropped.

#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class FixedJoint;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class TakableObstacle;
class TapticSettings;

class AutoTakeComponent : public engine::Behaviour {
public:
    void Awake() override;

    // Refused when holding, or the obstacle is missing, not takable or already held.
    bool TryTake(TakableObstacle* obstacle);
    // False when nothing is held; otherwise the object goes back under its former parent with
    // identity rotation and starts its cool-down.
    bool TryThrowObstacle(TakableObstacle*& obstacle);

    bool IsTaking() const { return _isTaking; }
    TakableObstacle* Held() const { return _takableObstacle.Get(); }
    TakableObstacle* DefaultTakableObstacle() const { return _defaultTakableObstacle.Get(); }
    engine::Transform* TakePoint() const { return _takePoint.Get(); }

    // Editor data.
    engine::Ref<engine::Transform> _takePoint;
    engine::Ref<TakableObstacle> _defaultTakableObstacle;

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::FixedJoint> _fixedJoint;
    bool _isTaking = false;
    engine::Ref<TakableObstacle> _takableObstacle;
    engine::Ref<engine::Transform> _defaultObstacleParent;
    std::shared_ptr<TapticSettings> _tapticSettings;
};

} // namespace qv
