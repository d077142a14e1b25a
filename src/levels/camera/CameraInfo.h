#pragma once
// The camera rig's presets: where the camera stands relative to what it follows, how it is
// turned, how fast it follows and turns, and how a switch into the preset is animated.

#include <string>
#include <vector>

#include "core/math/ranges/MinMaxFloat.h"
#include "core/math/VectorAxis.h"
#include "core/singletons/EngineUpdateType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/basics/Math.h"

namespace qv {

// The preset names the designers give the presets; compared exactly.
struct CameraTypes {
    static constexpr const char* Empty = "";
    static constexpr const char* DefaultCamera = "Default";
    static constexpr const char* OpenSimpleLockCamera = "OpenSimpleLock";
    static constexpr const char* OpenElectroLockCamera = "OpenElectroLock";
    static constexpr const char* FollowCrowdCamera = "FollowCrowdCamera";
    static constexpr const char* OpenFingerPrintLockCamera = "OpenFingerPrintLock";
    static constexpr const char* MenuCamera = "MenuCamera";
};

// A special switch used when the preset left is one of PrevCameraTypes.
struct CameraCustomSwitchSettings {
    std::vector<std::string> PrevCameraTypes;
    float SwitchDuration = 0;
    float SwitchFollowSpeed = 0;
    float SwitchLookSpeed = 0;
};

struct CameraShakeInfo {
    float Duration = 0.2f;
    float Amount = 0.1f;
    float DecreaseFactor = 0;
    bool IsUnscale = false;

    static CameraShakeInfo Default() { return {}; }
};

struct CameraInfo {
    std::string Type;
    engine::Vector3 PositionOffset{0};
    engine::Vector3 Angle{0};
    float FollowSpeed = 0;
    float LookSpeed = 0;
    float switchDuration = 0;
    VectorAxis SwitchAxis = VectorAxis::All;
    CameraCustomSwitchSettings SwitchSettings;
    engine::AnimationCurve SwitchPositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve SwitchRotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool UseUnscaledSwitch = false;
    float SmoothSpeedsChangeDurationAfterSwitch = 0;
    engine::AnimationCurve SmoothSpeedsChangeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool useGlobal = true;
    bool IsUnscaleFollowTime = true;
    bool IsUnscaleLookTime = true;
    bool IsOrtographic = false;
    EngineUpdateType UpdateType = EngineUpdateType::Late;
    bool ShouldClampDeltaTime = false;
    MinMaxFloat ClampFollowDeltaTime;
    MinMaxFloat ClampLookDeltaTime;
};

} // namespace qv
