/*
 * Small camera helpers that work apart from each other. One component subscribes to the frame hub
 * while enabled and turns its object towards a target on each pass. Another sizes an orthographic
 * camera from the world area a bounds component holds. A static lookup returns the UI or main
 * camera, or null while its owner does not exist.
 */
#include "levels/camera/CameraHelpers.h"

#include <algorithm>

#include "core/singletons/MainGameComponent.h"
#include "core/state/GameContainer.h"
#include "levels/CameraController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

void LookAtCameraObject::OnEnable() {
    if (_subscribed) return;
    // Without a hub the flag stays false, so the next enable tries again.
    if (MainGameComponent* hub = MainGameComponent::Instance()) {
        hub->AddUpdater(_updateType, engine::Action<>(this, &LookAtCameraObject::Orient));
        _subscribed = true;
    }
}

void LookAtCameraObject::OnDisable() {
    if (!_subscribed) return;
    // Cleared even when the hub is already gone, so a later enable subscribes afresh. The removal
    // passes the current _updateType, which must therefore still be the one used to subscribe.
    _subscribed = false;
    if (MainGameComponent::HasInstance())
        if (MainGameComponent* hub = MainGameComponent::Instance())
            hub->RemoveUpdater(_updateType, engine::Action<>(this, &LookAtCameraObject::Orient));
}

void LookAtCameraObject::Start() {
    // A target assigned beforehand wins over the main camera. The camera is looked up only here,
    // so if there is none yet, Orient does nothing until a target is set.
    if (_lookTarget) return;
    GameContainer* container = GameContainer::HasInstance() ? GameContainer::Instance() : nullptr;
    if (engine::Camera* camera = container ? container->MainCamera() : nullptr) _lookTarget = camera->transform();
}

void LookAtCameraObject::Orient() {
    engine::Transform* target = _lookTarget.Get();
    if (!target) return;
    const engine::Vector3 direction = target->position() - transform()->position();
    // With both objects at the same point there is no direction to look in, so the last rotation
    // is kept.
    if (glm::length(direction) <= engine::math::Epsilon) return;
    transform()->SetRotation(engine::math::LookRotation(direction));
}

void BoundsContainer::SetLocalBounds(const engine::Bounds& bounds) {
    _bounds = bounds;
    // Only the position is applied, not rotation or scale. The result is a snapshot: after the
    // object moves, this has to be called again.
    _resultBounds.center = transform()->position() + bounds.center;
    _resultBounds.extents = bounds.extents;
}

void CameraResolutionFitter::Fit() {
    CameraController* controller = _cameraController.Get();
    engine::Camera* camera = controller ? controller->CurrentCamera() : nullptr;
    BoundsContainer* area = _boundsContainer.Get();
    if (!camera || !area) {
        engine::Log::Error("CameraResolutionFitter: '" + gameObject()->GetName() + "' has no camera or no area to fit");
        return;
    }
    const int width = camera->pixelWidth();
    // The width is the divisor below, so a camera without pixels keeps its size.
    if (width <= 0) return;
    const engine::Vector3 size = area->Bounds().size();
    // The orthographic size is half the visible height. For a 1080 by 1920 screen and an area of 9
    // by 6, 1920 / 1080 * 9 * 0.5 gives 8: a view 16 high and exactly 9 wide.
    camera->orthographicSize =
        static_cast<float>(camera->pixelHeight()) / static_cast<float>(width) * std::max(size.x, size.z) * 0.5f;
}

engine::Camera* CameraUtils::GetCamera(ProjectCameraType type) {
    if (type == ProjectCameraType::Gui) {
        ScreensManager* screens = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
        return screens ? screens->GuiCamera() : nullptr;
    }
    GameContainer* container = GameContainer::HasInstance() ? GameContainer::Instance() : nullptr;
    return container ? container->MainCamera() : nullptr;
}

QV_REFLECT_TYPE(LookAtCameraObject, engine::Behaviour)
    .Field("LookTarget", &LookAtCameraObject::_lookTarget)
    .Field("_updateType", &LookAtCameraObject::_updateType);
QV_REFLECT_TYPE(BoundsContainer, engine::Behaviour)
    .Field("_axis", &BoundsContainer::_axis)
    .Field("_bounds", &BoundsContainer::_bounds)
    .Field("_resultBounds", &BoundsContainer::_resultBounds);
QV_REFLECT_TYPE(CameraResolutionFitter, engine::Behaviour)
    .Field("_cameraController", &CameraResolutionFitter::_cameraController)
    .Field("_boundsContainer", &CameraResolutionFitter::_boundsContainer);

} // namespace qv
