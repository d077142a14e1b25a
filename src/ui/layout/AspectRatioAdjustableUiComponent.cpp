/*
 * Picks one group of adjustments by the screen's aspect ratio and applies it in Awake. The order
 * of _settings matters, since the search ends at the first match, and a screen that fits no entry
 * keeps its authored layout.
 */
#include "ui/layout/AspectRatioAdjustableUiComponent.h"

#include "core/math/MathUtils.h"
#include "core/scene/ScreenUtils.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void ScaleAspectRatioAdjustableImpl::Apply() {
    if (_transform) _transform->SetLocalScale(_scale);
}

void AspectRatioAdjustableUiComponent::Awake() {
    const float ratio = ScreenUtils::AspectRatio();
    for (const AspectRatioSettings& entry : _settings) {
        // With a ratio of 1.75 and entries of 1.7 and 1.78, both with accuracy 0.1, the
        // differences are 0.05 and 0.03, yet the one listed first is applied, not the nearer.
        if (!MathUtils::IsEquals(entry.AspectRatio, ratio, entry.Accuracy)) continue;
        for (const auto& implementation : entry.Implementations)
            if (implementation) implementation->Apply();
        // Leaves even when the matching entry has no implementations, so an empty entry can shield
        // a ratio from later ones.
        return;
    }
}

QV_REFLECT_RECORD(AspectRatioAdjustableImplementation);
QV_REFLECT_TYPE(ScaleAspectRatioAdjustableImpl, AspectRatioAdjustableImplementation)
    .Field("_transform", &ScaleAspectRatioAdjustableImpl::_transform)
    .Field("_scale", &ScaleAspectRatioAdjustableImpl::_scale);
QV_REFLECT_RECORD(AspectRatioAdjustableUiComponent::AspectRatioSettings)
    .Field("Accuracy", &AspectRatioAdjustableUiComponent::AspectRatioSettings::Accuracy)
    .Field("AspectRatio", &AspectRatioAdjustableUiComponent::AspectRatioSettings::AspectRatio)
    .Field("Implementations", &AspectRatioAdjustableUiComponent::AspectRatioSettings::Implementations);

const engine::TypeRegistration AspectRatioAdjustableUiComponent::reflection =
    engine::TypeBuilder<AspectRatioAdjustableUiComponent, engine::Behaviour>().Field(
        "_settings", &AspectRatioAdjustableUiComponent::_settings);

} // namespace qv
