/*
 * Tweens the target's uniform scale between a down and an up value and corrects the listeners'
 * raycast padding at each step. Listener events reach OnPointerDown and OnPointerUp through the
 * base class's subscriptions; both go to StartTween, whose setter calls SetScale. One tween is
 * held at a time, in _tweener, and a new one starts by stopping the last.
 */
#include "ui/buttons/DynamicScaleComponent.h"

#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/ButtonListener.h"

namespace qv {

void DynamicScaleComponent::Setup(engine::Transform* target, DynamicVectorInfo down, DynamicVectorInfo up) {
    _targetTransform = target;
    *_downVectorInfo = std::move(down);
    *_upVectorInfo = std::move(up);
}

void DynamicScaleComponent::Awake() {
    // The settings' records are shared, not copied, and replace the component's own; a null one
    // leaves the component's own in place.
    if (_scaleScriptableSettings) {
        if (_scaleScriptableSettings->UpDynamicVectorInfo) _upVectorInfo = _scaleScriptableSettings->UpDynamicVectorInfo;
        if (_scaleScriptableSettings->DownDynamicVectorInfo) _downVectorInfo = _scaleScriptableSettings->DownDynamicVectorInfo;
    }
}

void DynamicScaleComponent::OnEnable() {
    OLDUiPointerComponentBase::OnEnable();
    SetScale(_upVectorInfo->TargetVector);
}

void DynamicScaleComponent::OnDisable() {
    OLDUiPointerComponentBase::OnDisable();
    // Stopped before the scale is reset, or a later step would overwrite the resting value.
    TryStopTweener();
    SetScale(_upVectorInfo->TargetVector);
}

void DynamicScaleComponent::TryStopTweener() {
    if (_tweener.IsActive()) _tweener.Kill(false);
    _tweener = engine::Tween();
}

void DynamicScaleComponent::OnPointerDown() { StartTween(*_downVectorInfo); }
void DynamicScaleComponent::OnPointerUp() { StartTween(*_upVectorInfo); }

void DynamicScaleComponent::StartTween(const DynamicVectorInfo& info) {
    TryStopTweener();
    if (!_targetTransform) return;
    engine::Ref<DynamicScaleComponent> self(this);
    engine::Ref<engine::Transform> target = _targetTransform;
    // Starts from the scale the target has now, so a release during the press animation turns back
    // from where it stands. Both callbacks test their references, since either object may be gone
    // by then.
    _tweener = engine::Tweens::To<float>([target]() { return target ? target->localScale().x : 1.0f; },
                                         [self](float v) {
                                             if (self) self->SetScale(v);
                                         },
                                         info.TargetVector, info.Duration)
                   .SetUpdate(true)
                   .SetEase(info.Curve)
                   .SetTarget(_targetTransform.Get())
                   .SetLink(gameObject());
}

void DynamicScaleComponent::SetScale(float scale) {
    if (_targetTransform) _targetTransform->SetLocalScale(engine::Vector3(scale));
    // The negated comparison also catches NaN, for which > is false. An infinite scale would make
    // a / scale zero and the padding as large as the area itself.
    const bool degenerate = !(std::fabs(scale) > 1e-6f) || !std::isfinite(scale);
    for (const auto& listener : _buttonListeners) {
        if (!listener) continue;
        // Comes before the start padding and start size offset are read below.
        listener->Init();
        engine::Graphic* graphic = listener->GetGraphics();
        if (!graphic) continue;
        const engine::Vector4 start = listener->StartRaycastPaddings();
        if (degenerate) {
            graphic->raycastPadding = start;
            continue;
        }
        engine::RectTransform* rect = graphic->rectTransform();
        const engine::Rect r = rect ? rect->rect() : engine::Rect{};
        const engine::Vector2 a = (engine::Vector2(r.width, r.height) - listener->StartSizeOffset()) * 0.5f;
        // The correction for each side. For a 100 by 40 rect with no size offset at scale 0.8, a
        // is (50, 20), a / scale is (62.5, 25) and d is (-12.5, -5): the area grows to 125 by 50,
        // which is 100 by 40 once scaled.
        const engine::Vector2 d = a - a / scale;
        // Added to the start padding, not the current one, so the steps of a tween don't add up.
        graphic->raycastPadding = start + engine::Vector4(d.x, d.y, d.x, d.y);
    }
}

QV_REFLECT_RECORD(DynamicVectorInfo)
    .Field("Duration", &DynamicVectorInfo::Duration)
    .Field("TargetVector", &DynamicVectorInfo::TargetVector)
    .Field("Curve", &DynamicVectorInfo::Curve);
QV_REFLECT_TYPE(VectorDynamicsSettings, engine::ScriptableObject)
    .Field("DownDynamicVectorInfo", &VectorDynamicsSettings::DownDynamicVectorInfo)
    .Field("UpDynamicVectorInfo", &VectorDynamicsSettings::UpDynamicVectorInfo);

const engine::TypeRegistration DynamicScaleComponent::reflection =
    engine::TypeBuilder<DynamicScaleComponent, OLDUiPointerComponentBase>()
        .Field("_targetTransform", &DynamicScaleComponent::_targetTransform)
        .Field("_scaleScriptableSettings", &DynamicScaleComponent::_scaleScriptableSettings)
        .Field("_upVectorInfo", &DynamicScaleComponent::_upVectorInfo)
        .Field("_downVectorInfo", &DynamicScaleComponent::_downVectorInfo);

} // namespace qv
