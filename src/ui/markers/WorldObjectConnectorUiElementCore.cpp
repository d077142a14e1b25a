/*
 * Places a marker over its target and switches it between an on-screen and an off-screen look.
 * InitializeMarker takes the cameras and screen size, then jumps to the target; while enabled, the
 * hub list calls Refresh, which moves the marker a share of the way through SetPosition.
 * SetPosition decides whether the target is off-screen and passes that to SetIsOffscreen, which
 * reacts only to a change. The look animations finish through callbacks that start the idle
 * animation or put the off-screen objects away.
 */
#include "ui/markers/WorldObjectConnectorUiElementCore.h"

#include <algorithm>
#include <cmath>

#include "core/scene/ScreenUtils.h"
#include "core/state/GameContainer.h"
#include "core/time/TimeUtils.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "ui/animated/DynamicUiElementsSequence.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

using engine::Vector3;

Vector3 WorldObjectConnectorUiElementCore::Box::ClosestPoint(Vector3 p) const {
    return glm::clamp(p, center - extents, center + extents);
}

void WorldObjectConnectorUiElementCore::InitializeMarker() {
    GameContainer* container = GameContainer::Instance();
    _currentCamera = container ? container->MainCamera() : nullptr;
    ScreensManager* screens = ScreensManager::Instance();
    _uiCamera = screens ? screens->GuiCamera() : nullptr;
    // Taken once, so the edge tests keep using this size until the marker is initialized again.
    _screenResolution = ScreenUtils::ScreenSizeFloat();
    // Recorded once: an idle animation assigned later is neither created nor started.
    _hasOffscreenIdle = static_cast<bool>(_offscreenIdleAnimation);
    _offscreenShowHideAnimation.Create();
    if (DynamicUiElementsSequence* idle = _offscreenIdleAnimation.Get()) idle->Create();
    ForceRefresh();
}

void WorldObjectConnectorUiElementCore::Dispose() {
    _offscreenShowHideAnimation.Close();
    if (DynamicUiElementsSequence* idle = _offscreenIdleAnimation.Get()) idle->Close();
}

void WorldObjectConnectorUiElementCore::OnEnable() {
    // Does nothing when the marker is enabled before it has a target; InitializeMarker then makes
    // the jump.
    ForceRefresh();
    _updater.Add(_updateType, engine::Action<>(this, &WorldObjectConnectorUiElementCore::Refresh));
}

void WorldObjectConnectorUiElementCore::OnDisable() { _updater.Remove(); }

void WorldObjectConnectorUiElementCore::OnDestroy() { _updater.Remove(); }

void WorldObjectConnectorUiElementCore::Refresh() {
    SetPosition(_positionLerpFactor * TimeUtils::DeltaTime(_timeUpdateType));
}

void WorldObjectConnectorUiElementCore::ForceRefresh() {
    Vector3 unused;
    if (!TryGetTargetPosition(unused)) return;
    if (_canBeOffscreen) {
        // Going on and then off makes the hide path run even if the marker already counts as
        // on-screen, which puts the off-screen objects into their hidden state. The flag makes
        // both switches skip their animation.
        _noOffscreenAnimation = true;
        SetIsOffscreen(true);
        SetIsOffscreen(false);
        _noOffscreenAnimation = false;
    }
    SetPosition(1);
}

Vector3 WorldObjectConnectorUiElementCore::ToUiWorld(Vector3 screenPoint) const {
    // Without a UI camera the canvas is an overlay one, whose world units are screen pixels.
    if (engine::Camera* ui = _uiCamera.Get()) return ui->ScreenToWorldPoint(screenPoint);
    return screenPoint;
}

void WorldObjectConnectorUiElementCore::SetPosition(float factor) {
    Vector3 world;
    engine::Camera* camera = _currentCamera.Get();
    // Without a camera or a target the marker stays where it was.
    if (!camera || !TryGetTargetPosition(world)) return;
    const float width = _screenResolution.x;
    const float height = _screenResolution.y;

    Vector3 p = camera->WorldToScreenPoint(world);
    if (p.z < 0 && _clampType == ClampType::Screen) {
        // Behind the camera the projection is mirrored: pin it to the side it is really on.
        p.z = 0;
        p.x = p.x > 0 ? 0 : width;
        p.y = height * 0.5f;
    }
    // A target exactly on the margin counts as off-screen, so even an offset of 0 catches the
    // screen edge itself.
    const bool offscreen = _canBeOffscreen && (p.x <= _offscreenOffset || p.x >= width - _offscreenOffset ||
                                               p.y <= _offscreenOffset || p.y >= height - _offscreenOffset);
    if (!offscreen) {
        _targetPosition = ToUiWorld(p);
    } else {
        // Keeps the marker a border's width inside the screen: with a border of 40 on a width of
        // 1920, x = 2500 becomes 1880 and x = -300 becomes 40.
        Vector3 clamped(p.x < _borderSize ? _borderSize : std::min(p.x, width - _borderSize),
                        p.y < _borderSize ? _borderSize : std::min(p.y, height - _borderSize), p.z);
        if (_clampType == ClampType::Rect) clamped = _rectBounds.ClosestPoint(clamped);
        _targetPosition = ToUiWorld(clamped);
        // Direction from the pinned marker to the target, in degrees counter-clockwise from the
        // right: straight above gives 90, straight below gives -90, which becomes 270.
        float angle = std::atan2(p.y - clamped.y, p.x - clamped.x) * 57.29578f;
        if (angle < 0) angle += 360;
        if (engine::Transform* arrow = _arrowPoint.Get()) arrow->SetLocalEulerAngles(Vector3(0, 0, angle));
    }
    SetIsOffscreen(offscreen);
    _activitySwitcher.SwitchActivity(offscreen || _targetPosition.z > _distanceToHideTarget);

    engine::Transform* point = _targetPoint.Get();
    if (!point) return;
    // The flag gates the gliding on screen as well as off; when it is clear, only the switch to
    // off-screen places the point.
    if (_canPositionWhenOffScreen) {
        // Clamped so that a long frame cannot overshoot: a factor of 1.5 lands on the target
        // position, while 0.25 moves from 100 to 150 on the way to 300.
        const float t = std::clamp(factor, 0.f, 1.f);
        point->SetPosition(point->position() + (_targetPosition - point->position()) * t);
    }
    Vector3 local = point->localPosition();
    // The projected position carries a depth; zeroing the local z keeps the marker in its parent's
    // plane.
    local.z = 0;
    point->SetLocalPosition(local);
}

void WorldObjectConnectorUiElementCore::SetIsOffscreen(bool value) {
    if (value == _isOffscreen) return;
    _isOffscreen = value;
    // The animation may end after the marker is destroyed, so the callbacks check this reference
    // instead of holding a bare pointer.
    engine::Ref<WorldObjectConnectorUiElementCore> self(this);
    if (value) {
        // Jumps to the border so that the off-screen look appears there instead of gliding in.
        if (engine::Transform* point = _targetPoint.Get()) point->SetPosition(_targetPosition);
        _offscreenSwicher.SwitchActivity(true);
        _offscreenShowHideAnimation.Show(
            [self] {
                if (WorldObjectConnectorUiElementCore* marker = self.Get()) marker->FinishEnableOffscreen();
            },
            _noOffscreenAnimation);
    } else {
        if (_hasOffscreenIdle)
            if (DynamicUiElementsSequence* idle = _offscreenIdleAnimation.Get()) idle->Close();
        _offscreenShowHideAnimation.Hide(
            [self] {
                if (WorldObjectConnectorUiElementCore* marker = self.Get()) marker->FinishDisableOffscreen();
            },
            _noOffscreenAnimation);
    }
    RefreshOffscreen();
}

void WorldObjectConnectorUiElementCore::FinishEnableOffscreen() {
    if (!_hasOffscreenIdle) return;
    if (DynamicUiElementsSequence* idle = _offscreenIdleAnimation.Get()) idle->AnimateShow(nullptr, false);
}

void WorldObjectConnectorUiElementCore::FinishDisableOffscreen() {
    // Done only when the hide has ended, so the arrow keeps its direction while it is still
    // visible.
    if (engine::Transform* arrow = _arrowPoint.Get()) arrow->SetLocalEulerAngles(Vector3(0));
    _offscreenSwicher.SwitchActivity(false);
}

} // namespace qv
