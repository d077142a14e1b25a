/*
 * Polls the mouse button each frame and, on a press, looks first for UI and then for a world
 * collider under the pointer. The element found gets its camera, is pressed and is kept in
 * _pressedElements until SendUpEvents releases it. Initialize has to run first: until then Update
 * does nothing and there is no camera to cast from.
 */
#include "gameplay/interaction/CommonClickableGameElementsController.h"

#include <algorithm>

#include "gameplay/interaction/CommonClickableGameElement.h"
#include "levels/camera/CameraHelpers.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/events/EventSystem.h"

namespace qv {

void CommonClickableGameElementsController::Initialize() {
    _canTrackClick = true;
    _clickCamera = CameraUtils::GetCamera(_cameraType);
    _raycastResults.reserve(1);
}

void CommonClickableGameElementsController::Dispose() {
    // Tracking stops before the releases go out, so handlers already see CanTrackClick as false.
    _canTrackClick = false;
    SendUpEvents();
}

void CommonClickableGameElementsController::OnDestroy() {
    // After an explicit Dispose the flag is false, so the releases are not sent a second time.
    if (_canTrackClick) Dispose();
}

void CommonClickableGameElementsController::SendUpEvents() {
    // A release handler may press or release again; work on the list as it stood.
    std::vector<engine::Ref<CommonClickableGameElement>> pressed;
    pressed.swap(_pressedElements);
    // An element can be gone by the time of the release, so each reference is checked before use.
    for (const auto& ref : pressed)
        if (CommonClickableGameElement* element = ref.Get()) element->ButtonUp();
}

void CommonClickableGameElementsController::Update() {
    if (!_canTrackClick) return;
    // The press is handled before the release, so a tap that begins and ends within one frame
    // still gives both.
    if (engine::Input::GetMouseButtonDown(0)) TrackPress();
    if (engine::Input::GetMouseButtonUp(0)) SendUpEvents();
}

void CommonClickableGameElementsController::TrackPress() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    _raycastResults.clear();
    // Without an event system the result list stays empty and the press goes on to the world.
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        engine::PointerEventData data(events);
        data.position = engine::Vector2(pointer.x, pointer.y);
        events->RaycastAll(data, _raycastResults);
    }
    if (!_raycastResults.empty()) {
        OnMissClickEvent.Invoke();
        return;
    }
    engine::Camera* camera = _clickCamera.Get();
    engine::RaycastHit hit;
    if (!camera || !engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit, _rayDistance, _clickableLayers) ||
        !hit.collider) {
        OnMissClickEvent.Invoke();
        return;
    }
    auto* element = hit.collider->gameObject()->GetComponent<CommonClickableGameElement>();
    // A collider was hit, so this is not reported as a miss. It covers an object with no element
    // and an element sent off by MoveTo with tracking turned off.
    if (!element || !element->ShouldTrackClick()) return;
    element->Initialize();
    // The camera has to be set before ButtonDown, because the rays of clicks and drags start from
    // it.
    element->SetClickCamera(camera);
    element->ButtonDown();
    // An element pressed again while still held is already listed; a second entry would only
    // repeat its release.
    const bool known = std::any_of(_pressedElements.begin(), _pressedElements.end(),
                                   [element](const auto& ref) { return ref.Get() == element; });
    if (!known) _pressedElements.emplace_back(element);
}

engine::Camera* CommonClickableGameElementsController::ClickCamera() const { return _clickCamera.Get(); }
void CommonClickableGameElementsController::SetClickCamera(engine::Camera* camera) { _clickCamera = camera; }

const engine::TypeRegistration CommonClickableGameElementsController::reflection =
    engine::TypeBuilder<CommonClickableGameElementsController, engine::Behaviour>()
        .Field("_rayDistance", &CommonClickableGameElementsController::_rayDistance)
        .Field("_clickableLayers", &CommonClickableGameElementsController::_clickableLayers)
        .Field("_cameraType", &CommonClickableGameElementsController::_cameraType);

} // namespace qv
