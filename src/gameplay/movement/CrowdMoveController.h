#pragma once
// The crowd's lead point: a physics body whose heading turns toward the player's drag and which
// runs forward at a fixed speed while the finger is down. Followers aim at its target record.

#include <memory>

#include "gameplay/movement/ICheckpointable.h"
#include "gameplay/movement/MoveTargetInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Rigidbody;
struct TypeRegistration;
} // namespace engine

namespace qv {

class MobileInputHandler;

class CrowdMoveController : public engine::Behaviour, public ICheckpointable {
public:
    MobileInputHandler* GetMobileInputHandler() const { return _mobileInputHandler.Get(); }
    float Speed() const { return _speed; }
    engine::Vector3 Velocity() const;
    engine::Quaternion RotationCrowd() const { return rotation; }
    // The heading the player steers: the input handler's control point, else this object.
    engine::Transform* ControlPoint() const;
    // The input's vertical axis: 1 while dragging, else 0.
    float VerticalAxis() const;
    const std::shared_ptr<MoveTargetInfo>& GetMoveTargetInfo() const { return _moveTargetInfo; }

    std::shared_ptr<CheckpointData> GetCheckpointData() const override;
    // Ends the drag first, then puts object and body at the record's pose.
    void ApplyCheckpointData(const CheckpointData& data) override;
    // Angular velocity, then velocity, to zero.
    void DisableMoving();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    // Editor data.
    engine::Ref<MobileInputHandler> _mobileInputHandler;
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _speed = 0;
    std::shared_ptr<MoveTargetInfo> _moveTargetInfo = std::make_shared<MoveTargetInfo>();
    engine::Quaternion rotation{1, 0, 0, 0}; // the smoothed heading

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<MobileInputHandler> _subscribedHandler;
};

} // namespace qv
