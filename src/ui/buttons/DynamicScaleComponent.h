#pragma once
// Scales an element on press and release while keeping the hit areas of its listeners at
// their unscaled on-screen size, so a shrinking press still catches its own release.

#include <memory>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Object.h"
#include "platform/assets/Asset.h"
#include "platform/tween/Tween.h"
#include "ui/buttons/UiPointerComponentBase.h"

namespace engine {
class Transform;
}

namespace qv {

struct DynamicVectorInfo {
    float Duration = 0;
    // The uniform scale reached.
    float TargetVector = 1;
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

class VectorDynamicsSettings : public engine::ScriptableObject {
public:
    std::shared_ptr<DynamicVectorInfo> DownDynamicVectorInfo = std::make_shared<DynamicVectorInfo>();
    std::shared_ptr<DynamicVectorInfo> UpDynamicVectorInfo = std::make_shared<DynamicVectorInfo>();
};

class DynamicScaleComponent : public OLDUiPointerComponentBase {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerUp() override;
    void OnPointerDown() override;

    // A scale of (about) zero leaves the hit areas at their captured padding: there is no
    // on-screen size to keep.
    void SetScale(float scale);
    void TryStopTweener();

    const DynamicVectorInfo& UpVectorInfo() const { return *_upVectorInfo; }
    const DynamicVectorInfo& DownVectorInfo() const { return *_downVectorInfo; }
    void Setup(engine::Transform* target, DynamicVectorInfo down, DynamicVectorInfo up);
    void SetSettings(std::shared_ptr<VectorDynamicsSettings> settings) { _scaleScriptableSettings = std::move(settings); }

private:
    static const engine::TypeRegistration reflection;
    void StartTween(const DynamicVectorInfo& info);

    engine::Ref<engine::Transform> _targetTransform;
    std::shared_ptr<VectorDynamicsSettings> _scaleScriptableSettings;
    engine::Tween _tweener;
    std::shared_ptr<DynamicVectorInfo> _upVectorInfo = std::make_shared<DynamicVectorInfo>();
    std::shared_ptr<DynamicVectorInfo> _downVectorInfo = std::make_shared<DynamicVectorInfo>();
};

} // namespace qv
