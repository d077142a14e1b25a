/*
 * Loads a transform target's marker with its settings, either from code through a settings struct
 * or by field name through the type registration. These methods only store values; the scene
 * changes when the base class next reads them while placing the marker. Two values are read at
 * fixed moments, the update type on enabling and the idle animation on initializing, so set both
 * before then.
 */
#include "ui/markers/TransformWorldObjectConnectorUiElement.h"

#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/animated/DynamicUiElementsSequence.h"

namespace qv {

// Overwrites every field the struct carries, so a setting the caller leaves out goes back to the
// struct's default. The switchers and both off-screen animations are left as they were.
void TransformWorldObjectConnectorUiElement::Setup(const Settings& s) {
    _targetPoint = s.targetPoint;
    _positionLerpFactor = s.positionLerpFactor;
    _timeUpdateType = s.timeUpdateType;
    _canBeOffscreen = s.canBeOffscreen;
    _canPositionWhenOffScreen = s.canPositionWhenOffScreen;
    _clampType = s.clampType;
    _offscreenOffset = s.offscreenOffset;
    _borderSize = s.borderSize;
    _arrowPoint = s.arrowPoint;
    _distanceToHideTarget = s.distanceToHideTarget;
    _updateType = s.updateType;
}

void TransformWorldObjectConnectorUiElement::SetOffscreenIdleAnimation(DynamicUiElementsSequence* idle) {
    _offscreenIdleAnimation = idle;
}

// The fields belong to the base class, where they are protected; C++ lets a derived class form
// pointers to them only through its own name.
const engine::TypeRegistration TransformWorldObjectConnectorUiElement::reflection =
    engine::TypeBuilder<TransformWorldObjectConnectorUiElement, engine::Behaviour>()
        .Field("_targetPoint", &TransformWorldObjectConnectorUiElement::_targetPoint)
        .Field("_positionLerpFactor", &TransformWorldObjectConnectorUiElement::_positionLerpFactor)
        .Field("_timeUpdateType", &TransformWorldObjectConnectorUiElement::_timeUpdateType)
        .Field("_canBeOffscreen", &TransformWorldObjectConnectorUiElement::_canBeOffscreen)
        .Field("_canPositionWhenOffScreen", &TransformWorldObjectConnectorUiElement::_canPositionWhenOffScreen)
        .Field("_clampType", &TransformWorldObjectConnectorUiElement::_clampType)
        .Field("_offscreenOffset", &TransformWorldObjectConnectorUiElement::_offscreenOffset)
        .Field("_borderSize", &TransformWorldObjectConnectorUiElement::_borderSize)
        .Field("_arrowPoint", &TransformWorldObjectConnectorUiElement::_arrowPoint)
        .Field("_offscreenSwicher", &TransformWorldObjectConnectorUiElement::_offscreenSwicher)
        .Field("_distanceToHideTarget", &TransformWorldObjectConnectorUiElement::_distanceToHideTarget)
        .Field("_activitySwitcher", &TransformWorldObjectConnectorUiElement::_activitySwitcher)
        .Field("_updateType", &TransformWorldObjectConnectorUiElement::_updateType)
        .Field("_offscreenShowHideAnimation", &TransformWorldObjectConnectorUiElement::_offscreenShowHideAnimation)
        .Field("_offscreenIdleAnimation", &TransformWorldObjectConnectorUiElement::_offscreenIdleAnimation);

} // namespace qv
