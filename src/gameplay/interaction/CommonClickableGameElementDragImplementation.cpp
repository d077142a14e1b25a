/*
 * Moves the object towards _targetPosition from Update, in one of two modes. While the element is
 * held, the target is taken anew from the pointer's ray; after MoveTo it is a fixed point, and the
 * pointer is ignored until arrival. Both modes share Move and _currentMovingAcceleration, and
 * StopDragging ends either by restoring the default speed and disabling the component.
 */
#include "gameplay/interaction/CommonClickableGameElementDragImplementation.h"

#include <cmath>

#include "core/time/TimeUtils.h"
#include "gameplay/interaction/CommonClickableGameElement.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"

namespace qv {

void CommonClickableGameElementDragImplementation::Awake() {
    CommonClickableGameElementImplementation::Awake();
    // An idle drag left enabled in a file holds its place instead of drifting to the origin.
    _targetPosition = transform()->position();
}

void CommonClickableGameElementDragImplementation::Initialize() {
    CommonClickableGameElementImplementation::Initialize();
    // Decided before Down, which relies on it; without a collider the later switching does
    // nothing.
    _shouldDisableColliderOnDrag = static_cast<bool>(_collider);
    _currentMovingAcceleration = _movingAcceleration;
}

void CommonClickableGameElementDragImplementation::SwitchCollider(bool isEnabled) {
    if (!_shouldDisableColliderOnDrag) return;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(isEnabled);
}

void CommonClickableGameElementDragImplementation::Down() {
    _startDragImpact.Impact();
    // Drops any target left from an earlier motion, so the object stays put until Update takes a
    // pointer sample.
    _targetPosition = transform()->position();
    // With the collider off, rays pass through the dragged object to what lies behind it; OnDown
    // handlers already find it off.
    SwitchCollider(false);
    SetEnabled(true);
    OnDown.Invoke();
}

void CommonClickableGameElementDragImplementation::Up() {
    _stopDragImpact.Impact();
    // Stopping comes before Complete, so a completion handler can call MoveTo without having its
    // motion cancelled here. The collider is still off during OnComplete and back on for OnUp.
    StopDragging();
    Complete();
    SwitchCollider(true);
    OnUp.Invoke();
}

void CommonClickableGameElementDragImplementation::StopDragging() {
    // Undoes a MoveTo that had turned click tracking off; otherwise the controller would go on
    // ignoring the element.
    if (CommonClickableGameElement* element = ClickableGameElement()) element->SetShouldTrackClick(true);
    _isSpecificTarget = false;
    _currentMovingAcceleration = _movingAcceleration;
    SetEnabled(false);
}

void CommonClickableGameElementDragImplementation::StartDragging() { SetEnabled(true); }

void CommonClickableGameElementDragImplementation::MoveTo(const ClickableGameElementMoveInfo& info) {
    SetEnabled(true);
    if (CommonClickableGameElement* element = ClickableGameElement()) element->SetShouldTrackClick(info.ShouldTrackClick);
    _currentMovingAcceleration = info.Acceleration;
    _specificAccuracy = info.Accuracy;
    // From here Update heads for the given point and takes no pointer samples, even if the element
    // is held.
    _isSpecificTarget = true;
    _targetPosition = info.Position;
    // Without an acceleration or a clock the motion would never cover any distance.
    if (info.Acceleration <= 0.f || _updateType == TimeUpdateType::None) {
        transform()->SetPosition(info.Position);
        // Ends the motion in the same call, so tracking, speed and the enabled state are already
        // restored when MoveTo returns.
        StopDragging();
    }
}

void CommonClickableGameElementDragImplementation::SetDefaultPosition() { transform()->SetPosition(_startPosition); }

engine::Ray CommonClickableGameElementDragImplementation::NewRay() {
    engine::Vector3 point = LastMousePosition;
    // Here the offset is in screen units and shifts the ray itself; with the flag off, Update adds
    // it to the world target instead. An offset of (0, 50, 0) therefore means 50 pixels in one
    // case and 50 world units in the other.
    if (_shouldRaycastWithOffset) point += _movingOffset;
    LastRaycastPosition = point;
    CommonClickableGameElement* element = ClickableGameElement();
    engine::Camera* camera = element ? element->ClickCamera() : nullptr;
    if (!camera) return engine::Ray(point, engine::Vector3(0, 0, 1));
    return camera->ScreenPointToRay(point);
}

void CommonClickableGameElementDragImplementation::Update() {
    if (_isSpecificTarget) {
        // Arrival is tested per axis and strictly, so the accuracy has to be above zero. With 0.3,
        // a remaining (0.1, 0.2, 0) has arrived and (0.1, 0.4, 0) has not. The object stays where
        // it is within that margin and is not snapped to the target.
        const engine::Vector3 d = glm::abs(_targetPosition - transform()->position());
        const bool arrived = d.x < _specificAccuracy && d.y < _specificAccuracy && d.z < _specificAccuracy;
        if (!arrived) {
            Move();
            return;
        }
        StopDragging();
        CommonClickableGameElement* element = ClickableGameElement();
        // StopDragging has just disabled the component; an element still held needs it enabled to
        // follow the pointer again.
        if (element && element->IsDown()) SetEnabled(true);
        return;
    }
    CommonClickableGameElement* element = ClickableGameElement();
    if (element && element->IsDown()) {
        LastMousePosition = engine::Input::mousePosition();
        LastRay = NewRay();
        _targetPosition = LastRay.GetPoint(_movingRayOffset);
        if (!_shouldRaycastWithOffset) _targetPosition += _movingOffset;
        OnDragging.Invoke();
    }
    // Also reached when the element is not held, so after StartDragging the object moves to
    // whatever SetTargetPosition gave.
    Move();
}

void CommonClickableGameElementDragImplementation::Move() {
    engine::Transform* self = transform();
    const engine::Vector3 d = _targetPosition - self->position();
    // The share of the remaining distance covered this frame. An acceleration of 5 with a 0.02 s
    // frame gives 0.1, so from 10 units away the object moves 1, then 0.9, slowing as it nears. At
    // 80 the share is 1.6, and the object lands on the target rather than overshooting it.
    const float k = _currentMovingAcceleration * TimeUtils::DeltaTime(_updateType);
    if (k > 1.f)
        self->SetPosition(_targetPosition);
    else
        self->SetPosition(self->position() + d * k);
}

const engine::TypeRegistration CommonClickableGameElementDragImplementation::reflection =
    engine::TypeBuilder<CommonClickableGameElementDragImplementation, CommonClickableGameElementImplementation>()
        .Field("_movingAcceleration", &CommonClickableGameElementDragImplementation::_movingAcceleration)
        .Field("_movingOffset", &CommonClickableGameElementDragImplementation::_movingOffset)
        .Field("_movingRayOffset", &CommonClickableGameElementDragImplementation::_movingRayOffset)
        .Field("_collider", &CommonClickableGameElementDragImplementation::_collider)
        .Field("_updateType", &CommonClickableGameElementDragImplementation::_updateType)
        .Field("_startDragImpact", &CommonClickableGameElementDragImplementation::_startDragImpact)
        .Field("_stopDragImpact", &CommonClickableGameElementDragImplementation::_stopDragImpact)
        .Field("_shouldRaycastWithOffset", &CommonClickableGameElementDragImplementation::_shouldRaycastWithOffset);

} // namespace qv
