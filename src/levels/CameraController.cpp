#include "levels/CameraController.h"

#include <algorithm>
#include <cmath>

#include "core/math/VectorUtills.h"
#include "core/singletons/DelayManager.h"
#include "core/singletons/MainGameComponent.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/tween/Tweens.h"

namespace qv {

namespace {
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    engine::Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    const float length = std::sqrt(glm::dot(q, q));
    return length > 1e-12f ? q / length : engine::Quaternion(1, 0, 0, 0);
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

// --- life ---

void CameraController::Awake() {
    ResetExtras();
    if (!shouldSetupAwake) return;
    CurrentLookTarget = defaultLookTarget;
    _currentTarget = defaultTarget;
    CurrentControlledPositionAxis = defaultControlPositionAxis;
    CurrentControlledRotationAxis = defaultControlRotationAxis;
    SetNewCameraInfo(defaultCameraType);
    _targetRotationOffset = Rotation();
    _targetPositionOffset = Position() - CurrentTargetPosition();
    Refresh();
}

void CameraController::OnEnable() { SubscribeUpdaters(); }
void CameraController::OnDisable() { UnsubscribeUpdaters(); }

void CameraController::OnDestroy() {
    UnsubscribeUpdaters();
    Dispose();
    _shakeCallback = nullptr;
}

void CameraController::SubscribeUpdaters() {
    if (_updatersSubscribed) return;
    MainGameComponent* hub = MainGameComponent::Instance();
    if (!hub) return;
    _updatersSubscribed = true;
    hub->AddUpdater(EngineUpdateType::Default, engine::Action<>(this, &CameraController::OnFrameUpdate));
    hub->AddUpdater(EngineUpdateType::Late, engine::Action<>(this, &CameraController::OnLateUpdate));
    hub->AddUpdater(EngineUpdateType::Fixed, engine::Action<>(this, &CameraController::OnFixedUpdate));
}

void CameraController::UnsubscribeUpdaters() {
    if (!_updatersSubscribed) return;
    _updatersSubscribed = false;
    if (!MainGameComponent::HasInstance()) return;
    MainGameComponent* hub = MainGameComponent::Instance();
    if (!hub) return;
    hub->RemoveUpdater(EngineUpdateType::Default, engine::Action<>(this, &CameraController::OnFrameUpdate));
    hub->RemoveUpdater(EngineUpdateType::Late, engine::Action<>(this, &CameraController::OnLateUpdate));
    hub->RemoveUpdater(EngineUpdateType::Fixed, engine::Action<>(this, &CameraController::OnFixedUpdate));
}

void CameraController::OnFrameUpdate() {
    if (_currentCameraInfo.UpdateType == EngineUpdateType::Default) UpdateCamera(FollowDeltaTime(), LookDeltaTime());
}
void CameraController::OnLateUpdate() {
    if (_currentCameraInfo.UpdateType == EngineUpdateType::Late) UpdateCamera(FollowDeltaTime(), LookDeltaTime());
}
void CameraController::OnFixedUpdate() {
    if (_currentCameraInfo.UpdateType == EngineUpdateType::Fixed) {
        const float step = engine::Time::fixedDeltaTime();
        UpdateCamera(step, step);
    }
}

void CameraController::StopSwitch() {
    DelayManager* delays = DelayManager::HasInstance() ? DelayManager::Instance() : nullptr;
    if (delays) {
        delays->StopExecuter(_switchRoutine);
        delays->StopExecuter(_speedsRoutine);
    } else {
        _switchRoutine.Stop();
        _speedsRoutine.Stop();
    }
    _switchRoutine = {};
    _speedsRoutine = {};
}

void CameraController::Dispose() {
    StopSwitch();
    _switchPositionTweener.Kill();
    _switchRotationTweener.Kill();
    _switchPositionFollowTweener.Kill();
    _switchRotationFollowTweener.Kill();
    _switchSizeTweener.Kill();
}

engine::Camera* CameraController::CameraOrReport(const char* what) {
    engine::Camera* camera = currentCamera.Get();
    if (!camera && !_reportedMissingCamera) {
        _reportedMissingCamera = true;
        engine::Log::Error(std::string("CameraController: '") + gameObject()->GetName() + "' has no camera to " + what);
    }
    return camera;
}

// --- presets ---

void CameraController::SetNewCameraInfo(const std::string& type, Callback switchCallback, Callback setupCallback,
                                        bool isForce) {
    for (const CameraInfo& info : cameraInfos)
        if (info.Type == type) {
            SetNewCameraInfo(info, std::move(switchCallback), std::move(setupCallback), isForce);
            return;
        }
}

void CameraController::SetNewCameraInfo(const CameraInfo& info, Callback switchCallback, Callback setupCallback,
                                        bool isForce) {
    if (_hasCurrentCameraInfo) _prevCameraType = _currentCameraInfo.Type;
    _currentCameraInfo = info;
    _hasCurrentCameraInfo = true;
    ApplyNewSettings(isForce, std::move(switchCallback), std::move(setupCallback));
}

void CameraController::ResetExtras() {
    CurrentLookTarget = nullptr;
    UseLookForward = false;
    SetAdditionalPositionOffset(0);
    AdditionalPositionOffsetVector = engine::Vector3(0);
    _useTargetForwardForPosition = false;
    CurrentControlledPositionAxis = defaultControlPositionAxis;
}

void CameraController::ApplyNewSettings(bool isForce, Callback switchCallback, Callback setupCallback) {
    ResetExtras();
    const CameraInfo& info = _currentCameraInfo;
    if (isForce) {
        // A switch still under way would go on pulling the offsets and later reset the speeds.
        Dispose();
        if (setupCallback) setupCallback();
        _currentFollowSpeed = info.FollowSpeed;
        _currentLookSpeed = info.LookSpeed;
        _targetRotationOffset = engine::math::Euler(info.Angle);
        _targetPositionOffset = info.PositionOffset;
        Refresh();
        if (switchCallback) switchCallback();
        return;
    }

    StopSwitch();
    _switchRotationTweener.Kill();
    _switchPositionFollowTweener.Kill();
    _switchRotationFollowTweener.Kill();

    float duration = info.switchDuration;
    if (Contains(info.SwitchSettings.PrevCameraTypes, _prevCameraType)) {
        _currentFollowSpeed = info.SwitchSettings.SwitchFollowSpeed;
        _currentLookSpeed = info.SwitchSettings.SwitchLookSpeed;
        duration = info.SwitchSettings.SwitchDuration;
    } else {
        _currentFollowSpeed = info.FollowSpeed;
        _currentLookSpeed = info.LookSpeed;
    }
    if (duration < 0) duration = info.switchDuration;
    duration = std::max(duration, 0.0f);

    if (setupCallback) setupCallback();
    if (engine::Camera* camera = CameraOrReport("switch its projection")) camera->orthographic = info.IsOrtographic;

    const bool unscaled = info.UseUnscaledSwitch;
    _switchPositionTweener.Kill();
    const engine::Vector3 endOffset = VectorUtills::CorrectAxis(CalculatePositionOffset(info.PositionOffset), info.SwitchAxis);
    _switchPositionTweener =
        engine::Tweens::To<engine::Vector3>([this] { return _targetPositionOffset; },
                                            [this](engine::Vector3 v) { _targetPositionOffset = v; }, endOffset, duration)
            .SetEase(info.SwitchPositionCurve)
            .SetUpdate(unscaled)
            .SetTarget(this)
            .SetLink(this);

    const engine::Quaternion start = _targetRotationOffset;
    const engine::Quaternion end = engine::math::Euler(info.Angle);
    _switchRotationTweener = engine::Tweens::ToProgress([this, start, end](float v) { _targetRotationOffset = Nlerp(start, end, v); },
                                                        duration)
                                 .SetEase(info.SwitchRotationCurve)
                                 .SetUpdate(unscaled)
                                 .SetTarget(this)
                                 .SetLink(this);

    engine::Ref<CameraController> self(this);
    auto complete = [self, switchCallback]() {
        if (CameraController* controller = self.Get()) controller->CompleteSwitch(switchCallback);
    };
    if (DelayManager* delays = DelayManager::Instance())
        _switchRoutine = unscaled ? delays->ExecuteInTimeUnscaled(duration, complete) : delays->ExecuteInTime(duration, complete);
}

void CameraController::CompleteSwitch(Callback switchCallback) {
    const CameraInfo& info = _currentCameraInfo;
    const float followTarget = info.FollowSpeed;
    const float lookTarget = info.LookSpeed;
    if (std::fabs(info.SmoothSpeedsChangeDurationAfterSwitch) <= engine::math::Epsilon) {
        engine::Ref<CameraController> self(this);
        if (DelayManager* delays = DelayManager::Instance())
            _speedsRoutine = delays->ExecuteInOneFrame([self, followTarget, lookTarget] {
                if (CameraController* controller = self.Get()) {
                    controller->_currentFollowSpeed = followTarget;
                    controller->_currentLookSpeed = lookTarget;
                }
            });
    } else {
        const float glide = info.SmoothSpeedsChangeDurationAfterSwitch;
        _switchPositionFollowTweener.Kill();
        _switchRotationFollowTweener.Kill();
        _switchPositionFollowTweener =
            engine::Tweens::To<float>([this] { return _currentFollowSpeed; }, [this](float v) { _currentFollowSpeed = v; },
                                      followTarget, glide)
                .SetEase(info.SmoothSpeedsChangeCurve)
                .SetUpdate(info.UseUnscaledSwitch)
                .SetTarget(this)
                .SetLink(this);
        _switchRotationFollowTweener =
            engine::Tweens::To<float>([this] { return _currentLookSpeed; }, [this](float v) { _currentLookSpeed = v; },
                                      lookTarget, glide)
                .SetEase(info.SmoothSpeedsChangeCurve)
                .SetUpdate(info.UseUnscaledSwitch)
                .SetTarget(this)
                .SetLink(this);
    }
    _switchRoutine = {};
    if (switchCallback) switchCallback();
}

void CameraController::Refresh() {
    if (!_hasCurrentCameraInfo) return;
    _targetPositionOffset = _currentCameraInfo.PositionOffset;
    SetPosition(TargetPosition());
    _targetRotationOffset = engine::math::Euler(_currentCameraInfo.Angle);
    SetRotation(TargetRotation());
}

// --- target and extras ---

void CameraController::SetCurrentTarget(engine::Transform* target) {
    if (!target)
        engine::Log::Warning("CameraController: '" + gameObject()->GetName() + "' was given no target; it follows the world origin");
    _currentTarget = target;
    if (std::fabs(Scale) <= engine::math::Epsilon) {
        engine::Log::Error("CameraController: '" + gameObject()->GetName() + "' has a scale of 0; its offset stays as it was");
        return;
    }
    _targetPositionOffset = (transform()->position() - CurrentTargetPosition()) / Scale;
}

engine::Vector3 CameraController::CurrentTargetPosition() const {
    engine::Transform* target = _currentTarget.Get();
    return target ? target->position() : engine::Vector3(0);
}

void CameraController::SetAdditionalPositionOffset(float d) {
    _additionalOffset = d;
    if (d == 0) {
        _additionalForwardOffsetVector = engine::Vector3(0);
        return;
    }
    engine::Camera* camera = CameraOrReport("back away along");
    engine::Transform* view = camera ? camera->transform() : transform();
    _additionalForwardOffsetVector = -d * view->forward();
}

void CameraController::SetUseTargetForwardForPosition(bool value) {
    _useTargetForwardForPosition = value;
    if (value)
        _targetPositionOffset =
            VectorUtills::CorrectAxis(CalculatePositionOffset(_targetPositionOffset), _currentCameraInfo.SwitchAxis);
}

float CameraController::CameraSize() const {
    engine::Camera* camera = currentCamera.Get();
    if (!camera) return 0;
    return camera->orthographic ? camera->orthographicSize : camera->fieldOfView;
}

void CameraController::SetCameraSize(float size) {
    engine::Camera* camera = CameraOrReport("size");
    if (!camera) return;
    if (camera->orthographic) camera->orthographicSize = size;
    else camera->fieldOfView = size;
}

void CameraController::SwitchSize(const TweenInfo& info, Callback callback, bool isForce) {
    if (isForce) {
        SetCameraSize(info.Value);
        if (callback) callback();
        return;
    }
    _switchSizeTweener.Kill();
    _switchSizeTweener = engine::Tweens::To<float>([this] { return CameraSize(); }, [this](float v) { SetCameraSize(v); },
                                                   info.Value, info.Duration)
                             .SetEase(info.Curve)
                             .SetTarget(this)
                             .SetLink(this);
    if (callback) _switchSizeTweener.OnComplete(std::move(callback));
}

// --- shake ---

void CameraController::Shake(Callback callback) { Shake(defaultShakeInfo, std::move(callback)); }

void CameraController::Shake(const CameraShakeInfo& info, Callback callback) {
    _currentShakeInfo = info;
    _isShake = true;
    _shakeCallback = std::move(callback);
}

void CameraController::BreakShake() {
    _isShake = false;
    _currentShakeInfo.Duration = -1;
    Callback callback = std::move(_shakeCallback);
    _shakeCallback = nullptr;
    if (callback) callback();
}

void CameraController::ShakeStep() {
    if (_currentShakeInfo.Duration > 0) {
        transform()->SetLocalPosition(transform()->localPosition() + engine::Random::insideUnitSphere() * _currentShakeInfo.Amount);
        const float dt = _currentShakeInfo.IsUnscale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        _currentShakeInfo.Duration -= dt;
        _currentShakeInfo.Amount = std::max(0.0f, _currentShakeInfo.Amount - dt * _currentShakeInfo.DecreaseFactor);
    }
    if (_currentShakeInfo.Duration <= 0 && _isShake) BreakShake();
}

// --- derived values and the step ---

engine::Vector3 CameraController::Position() const {
    return _currentCameraInfo.useGlobal ? transform()->position() : transform()->localPosition();
}
void CameraController::SetPosition(engine::Vector3 position) {
    if (_currentCameraInfo.useGlobal) transform()->SetPosition(position);
    else transform()->SetLocalPosition(position);
}
engine::Quaternion CameraController::Rotation() const {
    return _currentCameraInfo.useGlobal ? transform()->rotation() : transform()->localRotation();
}
void CameraController::SetRotation(engine::Quaternion rotation) {
    if (_currentCameraInfo.useGlobal) transform()->SetRotation(rotation);
    else transform()->SetLocalRotation(rotation);
}

engine::Vector3 CameraController::CalculatePositionOffset(engine::Vector3 offset) const {
    engine::Transform* target = _currentTarget.Get();
    if (!_useTargetForwardForPosition || !target)
        return offset + _additionalForwardOffsetVector + AdditionalPositionOffsetVector;
    const float distance = glm::length(offset) + glm::length(_additionalForwardOffsetVector);
    return engine::Vector3(0, offset.y, 0) - target->forward() * distance;
}

engine::Vector3 CameraController::TargetPosition() const {
    return CurrentTargetPosition() + CalculatePositionOffset(_targetPositionOffset) * Scale;
}

engine::Quaternion CameraController::TargetRotationOffset() const {
    return engine::math::Euler(engine::math::ToEuler(_targetRotationOffset) + AdditionalRotationOffset);
}

engine::Vector3 CameraController::LookDirection() const {
    engine::Transform* look = CurrentLookTarget.Get();
    engine::Vector3 direction = (look ? look->position() : engine::Vector3(0)) - transform()->position();
    if (std::fabs(direction.x) <= 0.01f && std::fabs(direction.y) <= 0.01f && std::fabs(direction.z) <= 0.01f)
        direction += lookTargetCorrectionOffset * engine::Vector3(0, 0, -1);
    return direction;
}

engine::Vector3 CameraController::TargetLookRotation() const {
    engine::Transform* look = CurrentLookTarget.Get();
    if (UseLookForward && look)
        return VectorUtills::CorrectAxis(engine::math::ToEuler(look->rotation()), CurrentControlledRotationAxis) +
               AdditionalRotationOffset;
    const engine::Vector3 lookEuler = engine::math::ToEuler(engine::math::LookRotation(LookDirection()));
    return VectorUtills::CorrectAxis(lookEuler, CurrentControlledRotationAxis) + engine::math::ToEuler(TargetRotationOffset());
}

engine::Quaternion CameraController::TargetRotation() const {
    if (!CurrentLookTarget.Get()) return TargetRotationOffset();
    return engine::math::Euler(TargetLookRotation());
}

float CameraController::FollowDeltaTime() const {
    return _currentCameraInfo.IsUnscaleFollowTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}
float CameraController::LookDeltaTime() const {
    return _currentCameraInfo.IsUnscaleLookTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void CameraController::UpdateCamera(float followDeltaTime, float lookDeltaTime) {
    if (_currentCameraInfo.ShouldClampDeltaTime) {
        followDeltaTime = _currentCameraInfo.ClampFollowDeltaTime.Clamp(followDeltaTime);
        lookDeltaTime = _currentCameraInfo.ClampLookDeltaTime.Clamp(lookDeltaTime);
    }
    const engine::Vector3 position = Position();
    SetPosition(position + (TargetPosition() - position) * std::clamp(followDeltaTime * _currentFollowSpeed, 0.0f, 1.0f));
    SetRotation(engine::math::Slerp(Rotation(), TargetRotation(), std::clamp(lookDeltaTime * _currentLookSpeed, 0.0f, 1.0f)));
    ShakeStep();
}

QV_REFLECT_RECORD(CameraCustomSwitchSettings)
    .Field("PrevCameraTypes", &CameraCustomSwitchSettings::PrevCameraTypes)
    .Field("SwitchDuration", &CameraCustomSwitchSettings::SwitchDuration)
    .Field("SwitchFollowSpeed", &CameraCustomSwitchSettings::SwitchFollowSpeed)
    .Field("SwitchLookSpeed", &CameraCustomSwitchSettings::SwitchLookSpeed);

QV_REFLECT_RECORD(CameraShakeInfo)
    .Field("Duration", &CameraShakeInfo::Duration)
    .Field("Amount", &CameraShakeInfo::Amount)
    .Field("DecreaseFactor", &CameraShakeInfo::DecreaseFactor)
    .Field("IsUnscale", &CameraShakeInfo::IsUnscale);

QV_REFLECT_RECORD(CameraInfo)
    .Field("Type", &CameraInfo::Type)
    .Field("PositionOffset", &CameraInfo::PositionOffset)
    .Field("Angle", &CameraInfo::Angle)
    .Field("FollowSpeed", &CameraInfo::FollowSpeed)
    .Field("LookSpeed", &CameraInfo::LookSpeed)
    .Field("switchDuration", &CameraInfo::switchDuration)
    .Field("SwitchAxis", &CameraInfo::SwitchAxis)
    .Field("SwitchSettings", &CameraInfo::SwitchSettings)
    .Field("SwitchPositionCurve", &CameraInfo::SwitchPositionCurve)
    .Field("SwitchRotationCurve", &CameraInfo::SwitchRotationCurve)
    .Field("UseUnscaledSwitch", &CameraInfo::UseUnscaledSwitch)
    .Field("SmoothSpeedsChangeDurationAfterSwitch", &CameraInfo::SmoothSpeedsChangeDurationAfterSwitch)
    .Field("SmoothSpeedsChangeCurve", &CameraInfo::SmoothSpeedsChangeCurve)
    .Field("useGlobal", &CameraInfo::useGlobal)
    .Field("IsUnscaleFollowTime", &CameraInfo::IsUnscaleFollowTime)
    .Field("IsUnscaleLookTime", &CameraInfo::IsUnscaleLookTime)
    .Field("IsOrtographic", &CameraInfo::IsOrtographic)
    .Field("UpdateType", &CameraInfo::UpdateType)
    .Field("ShouldClampDeltaTime", &CameraInfo::ShouldClampDeltaTime)
    .Field("ClampFollowDeltaTime", &CameraInfo::ClampFollowDeltaTime)
    .Field("ClampLookDeltaTime", &CameraInfo::ClampLookDeltaTime);

QV_REFLECT_TYPE(CameraController, engine::Behaviour)
    .Field("shouldSetupAwake", &CameraController::shouldSetupAwake)
    .Field("defaultCameraType", &CameraController::defaultCameraType)
    .Field("defaultTarget", &CameraController::defaultTarget)
    .Field("defaultLookTarget", &CameraController::defaultLookTarget)
    .Field("defaultControlPositionAxis", &CameraController::defaultControlPositionAxis)
    .Field("defaultControlRotationAxis", &CameraController::defaultControlRotationAxis)
    .Field("cameraInfos", &CameraController::cameraInfos)
    .Field("currentCamera", &CameraController::currentCamera)
    .Field("lookTargetCorrectionOffset", &CameraController::lookTargetCorrectionOffset)
    .Field("defaultShakeInfo", &CameraController::defaultShakeInfo);

} // namespace qv
