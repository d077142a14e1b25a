#pragma once
// The level's camera rig. It holds named presets; every frame (late in the frame, or every
// physics step, as the preset says) it moves the rig a smoothed step towards the target
// position and turns it towards the target rotation, then applies a shake while one runs.
// Gameplay never moves the camera directly: it switches presets by name and sets the target.

#include <functional>
#include <string>
#include <vector>

#include "core/math/VectorAxis.h"
#include "levels/camera/CameraInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "platform/tween/Tween.h"
#include "ui/animated/TweenInfoBase.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace qv {

class CameraController : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Empty: the level calls it while it initialises.
    virtual void Initialize() {}
    // Stops the pending switch completion and every tween the rig started.
    virtual void Dispose();

    // Switches to the first preset named `type`; nothing (and no callback) when none is.
    void SetNewCameraInfo(const std::string& type, Callback switchCallback = nullptr, Callback setupCallback = nullptr,
                          bool isForce = false);
    void SetNewCameraInfo(const CameraInfo& info, Callback switchCallback = nullptr, Callback setupCallback = nullptr,
                          bool isForce = false);

    engine::Transform* CurrentTarget() const { return _currentTarget.Get(); }
    // Keeps the camera where it is relative to the new target until a switch or Refresh.
    void SetCurrentTarget(engine::Transform* target);
    engine::Vector3 CurrentTargetPosition() const;

    float AdditionalPositionOffset() const { return _additionalOffset; }
    // Backs the camera away by d along its present view line.
    void SetAdditionalPositionOffset(float d);
    bool UseTargetForwardForPosition() const { return _useTargetForwardForPosition; }
    void SetUseTargetForwardForPosition(bool value);
    float CameraSize() const;
    void SetCameraSize(float size);

    void Shake(Callback callback = nullptr);
    void Shake(const CameraShakeInfo& info, Callback callback = nullptr);
    void BreakShake();
    bool IsShake() const { return _isShake; }
    void SwitchSize(const TweenInfo& info, Callback callback = nullptr, bool isForce = false);
    // Snaps to the current preset's offset and rotation.
    void Refresh();

    // Derived values.
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 position);
    engine::Quaternion Rotation() const;
    void SetRotation(engine::Quaternion rotation);
    engine::Vector3 TargetPosition() const;
    engine::Quaternion TargetRotation() const;
    engine::Quaternion TargetRotationOffset() const;
    engine::Vector3 LookDirection() const;
    engine::Vector3 TargetLookRotation() const;
    float FollowDeltaTime() const;
    float LookDeltaTime() const;
    engine::Vector3 CalculatePositionOffset(engine::Vector3 offset) const;
    // One camera step with the given time steps.
    void UpdateCamera(float followDeltaTime, float lookDeltaTime);

    engine::Camera* CurrentCamera() const { return currentCamera.Get(); }
    const CameraInfo* CurrentCameraInfo() const { return _hasCurrentCameraInfo ? &_currentCameraInfo : nullptr; }
    const std::string& CurrentCameraType() const { return _currentCameraInfo.Type; }
    const std::string& PrevCameraType() const { return _prevCameraType; }
    const std::vector<CameraInfo>& CameraInfos() const { return cameraInfos; }
    float CurrentFollowSpeed() const { return _currentFollowSpeed; }
    void SetCurrentFollowSpeed(float speed) { _currentFollowSpeed = speed; }
    float CurrentLookSpeed() const { return _currentLookSpeed; }
    void SetCurrentLookSpeed(float speed) { _currentLookSpeed = speed; }
    engine::Vector3 TargetPositionOffset() const { return _targetPositionOffset; }
    bool IsSwitching() const { return !_switchRoutine.IsEmpty() && !_switchRoutine.IsDone(); }

    // Per-preset extras, reset by every switch.
    engine::Ref<engine::Transform> CurrentLookTarget;
    bool UseLookForward = false;
    engine::Vector3 AdditionalRotationOffset{0};
    float Scale = 1;
    VectorAxis CurrentControlledPositionAxis = VectorAxis::All;
    VectorAxis CurrentControlledRotationAxis = VectorAxis::All;
    engine::Vector3 AdditionalPositionOffsetVector{0};

    // Editor data.
    bool shouldSetupAwake = true;
    std::string defaultCameraType;
    engine::Ref<engine::Transform> defaultTarget;
    engine::Ref<engine::Transform> defaultLookTarget;
    VectorAxis defaultControlPositionAxis = VectorAxis::All;
    VectorAxis defaultControlRotationAxis = VectorAxis::All;
    std::vector<CameraInfo> cameraInfos;
    engine::Ref<engine::Camera> currentCamera;
    float lookTargetCorrectionOffset = 0.001f;
    CameraShakeInfo defaultShakeInfo = CameraShakeInfo::Default();

private:
    void ApplyNewSettings(bool isForce, Callback switchCallback, Callback setupCallback);
    void ResetExtras();
    void CompleteSwitch(Callback switchCallback);
    void StopSwitch();
    void SubscribeUpdaters();
    void UnsubscribeUpdaters();
    void OnFrameUpdate();
    void OnLateUpdate();
    void OnFixedUpdate();
    void ShakeStep();
    engine::Camera* CameraOrReport(const char* what);

    CameraInfo _currentCameraInfo;
    bool _hasCurrentCameraInfo = false;
    std::string _prevCameraType;
    engine::Ref<engine::Transform> _currentTarget;
    engine::Quaternion _targetRotationOffset{1, 0, 0, 0};
    engine::Vector3 _targetPositionOffset{0};
    float _currentFollowSpeed = 0;
    float _currentLookSpeed = 0;
    float _additionalOffset = 0;
    engine::Vector3 _additionalForwardOffsetVector{0};
    bool _useTargetForwardForPosition = false;
    CameraShakeInfo _currentShakeInfo{-1, 0, 0, false};
    bool _isShake = false;
    Callback _shakeCallback;
    engine::RoutineHandle _switchRoutine;
    engine::RoutineHandle _speedsRoutine;
    engine::Tween _switchPositionTweener;
    engine::Tween _switchRotationTweener;
    engine::Tween _switchPositionFollowTweener;
    engine::Tween _switchRotationFollowTweener;
    engine::Tween _switchSizeTweener;
    bool _updatersSubscribed = false;
    bool _reportedMissingCamera = false;
};

} // namespace qv
