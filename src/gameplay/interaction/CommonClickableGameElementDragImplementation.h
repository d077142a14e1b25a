#pragma once
// A drag: while pressed the object follows the pointer (a point along the pointer's ray), each
// frame covering a share of the remaining distance; code can also send it to a given point.
// The component is enabled only while it moves.

#include "core/content/GameImpactInfo.h"
#include "core/time/TimeUpdateType.h"
#include "gameplay/interaction/ClickableGameElementMoveInfo.h"
#include "gameplay/interaction/CommonClickableGameElementImplementation.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace qv {

class CommonClickableGameElementDragImplementation : public CommonClickableGameElementImplementation {
public:
    engine::Event<> OnDragging;
    engine::Event<> OnUp;
    engine::Event<> OnDown;

    void Awake() override;
    void Update() override;

    void Initialize() override;
    void Down() override;
    void Up() override;

    void StopDragging();
    void StartDragging();
    // Sends the object to info.Position; with no acceleration or no clock it arrives at once.
    void MoveTo(const ClickableGameElementMoveInfo& info);
    void RememberStartPoint(engine::Vector3 point) { _startPosition = point; }
    void SetDefaultPosition();
    // The ray of the element's camera through the last pointer sample (plus the offset).
    engine::Ray NewRay();

    engine::Vector3 TargetPosition() const { return _targetPosition; }
    void SetTargetPosition(engine::Vector3 value) { _targetPosition = value; }
    engine::Vector3 StartPosition() const { return _startPosition; }
    bool IsSpecificTarget() const { return _isSpecificTarget; }
    float CurrentMovingAcceleration() const { return _currentMovingAcceleration; }

    engine::Ray LastRay;
    engine::Vector3 LastMousePosition{0};
    engine::Vector3 LastRaycastPosition{0};

    // Editor data.
    float _movingAcceleration = 0.f;
    engine::Vector3 _movingOffset{0};
    float _movingRayOffset = 0.f;
    engine::Ref<engine::Collider> _collider;
    TimeUpdateType _updateType = TimeUpdateType::Unscaled;
    GameImpactInfo _startDragImpact;
    GameImpactInfo _stopDragImpact;
    bool _shouldRaycastWithOffset = true;

private:
    static const engine::TypeRegistration reflection;
    void Move();
    void SwitchCollider(bool isEnabled);

    bool _shouldDisableColliderOnDrag = false;
    engine::Vector3 _startPosition{0};
    engine::Vector3 _targetPosition{0};
    float _currentMovingAcceleration = 0.f;
    float _specificAccuracy = 0.f;
    bool _isSpecificTarget = false;
};

} // namespace qv
