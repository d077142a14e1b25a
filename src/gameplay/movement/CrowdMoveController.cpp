/*
 * Steers the body that leads the crowd. Update turns the heading by the input's horizontal axis,
 * and FixedUpdate sets the body's velocity along that heading, scaled by the vertical axis; both
 * work on the transform from ControlPoint, so turning and running agree. The end of a drag and
 * disabling both bring the body to rest. A checkpoint holds position and rotation, not velocity.
 */
#include "gameplay/movement/CrowdMoveController.h"

#include <algorithm>

#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/steering/MobileInputHandler.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

engine::Vector3 CrowdMoveController::Velocity() const {
    engine::Rigidbody* body = _rigidbody.Get();
    return body ? body->velocity() : engine::Vector3(0);
}

// Falls back to the own transform when there is no handler or it has no control point, so Update
// and FixedUpdate use the result without a check. The const_cast lets this const method hand out a
// transform that Update can turn.
engine::Transform* CrowdMoveController::ControlPoint() const {
    MobileInputHandler* handler = _mobileInputHandler.Get();
    engine::Transform* control = handler ? handler->ControlPoint() : nullptr;
    return control ? control : const_cast<CrowdMoveController*>(this)->transform();
}

float CrowdMoveController::VerticalAxis() const {
    MobileInputHandler* handler = _mobileInputHandler.Get();
    return handler ? handler->VerticalAxis() : 0.f;
}

std::shared_ptr<CheckpointData> CrowdMoveController::GetCheckpointData() const {
    auto data = std::make_shared<CheckpointData>();
    engine::Transform* t = const_cast<CrowdMoveController*>(this)->transform();
    data->Position = t->position();
    data->Rotation = t->rotation();
    return data;
}

void CrowdMoveController::ApplyCheckpointData(const CheckpointData& data) {
    if (MobileInputHandler* handler = _mobileInputHandler.Get()) handler->StopDragging();
    transform()->SetPositionAndRotation(data.Position, data.Rotation);
    // The smoothed heading is the checkpoint's too, or the next frame turns the crowd back to
    // where it ran before.
    rotation = data.Rotation;
    // The body gets the pose as well as the transform, so that the two agree straight after the
    // restore.
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(data.Position);
        body->SetRotation(data.Rotation);
    }
}

void CrowdMoveController::DisableMoving() {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetAngularVelocity(engine::Vector3(0));
        body->SetVelocity(engine::Vector3(0));
    }
}

void CrowdMoveController::OnEnable() {
    MobileInputHandler* handler = _mobileInputHandler.Get();
    if (!handler) return;
    handler->OnDraggingEnd.Subscribe(this, &CrowdMoveController::DisableMoving);
    // Remembers the handler that was really subscribed to, so OnDisable unsubscribes from that one
    // even if _mobileInputHandler points elsewhere by then.
    _subscribedHandler = handler;
}

void CrowdMoveController::OnDisable() {
    if (MobileInputHandler* handler = _subscribedHandler.Get())
        handler->OnDraggingEnd.Unsubscribe(this, &CrowdMoveController::DisableMoving);
    _subscribedHandler = nullptr;
    // With the drag end no longer heard, the last velocity has to be cleared here.
    DisableMoving();
}

void CrowdMoveController::Update() {
    engine::Transform* control = ControlPoint();
    MobileInputHandler* handler = _mobileInputHandler.Get();
    const float angle = handler ? handler->HorizontalAxis() : 0.f;
    // The turn is added to the control point's present rotation, not to a fixed start, so an axis
    // held away from zero keeps the crowd turning.
    const engine::Quaternion q = control->rotation() * engine::math::AngleAxis(angle, engine::math::Up());
    // Scales the smoothing with frame time: at 60 frames a second t is about 0.27, a good quarter
    // of the remaining turn. From a frame of 1/16 second upward it is held at 1, which lands on
    // the goal without overshooting.
    const float t = std::clamp(engine::Time::deltaTime() * 16.f, 0.f, 1.f);
    rotation = engine::math::Slerp(rotation, q, t);
    control->SetRotation(rotation);
}

void CrowdMoveController::FixedUpdate() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    // Sets the whole velocity instead of adding to it, so speed doesn't build up over the steps
    // and a vertical axis of 0 halts the body.
    body->SetVelocity(VerticalAxis() * _speed * ControlPoint()->forward());
}

const engine::TypeRegistration CrowdMoveController::reflection =
    engine::TypeBuilder<CrowdMoveController, engine::Behaviour>()
        .Field("_mobileInputHandler", &CrowdMoveController::_mobileInputHandler)
        .Field("_rigidbody", &CrowdMoveController::_rigidbody)
        .Field("_speed", &CrowdMoveController::_speed)
        .Field("MoveTargetInfo", &CrowdMoveController::_moveTargetInfo)
        .Field("rotation", &CrowdMoveController::rotation);

} // namespace qv

namespace qv {

QV_REFLECT_RECORD(MoveTargetInfo)
    .Field("Target", &MoveTargetInfo::Target)
    .Field("MinDistanceToTarget", &MoveTargetInfo::MinDistanceToTarget)
    .Field("MaxDistanceToTarget", &MoveTargetInfo::MaxDistanceToTarget)
    .Field("MaxSpeed", &MoveTargetInfo::MaxSpeed)
    .Field("IsOnlyLook", &MoveTargetInfo::IsOnlyLook)
    .Field("IsCharacter", &MoveTargetInfo::IsCharacter);

} // namespace qv
