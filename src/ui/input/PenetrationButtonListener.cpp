/*
 * Lets a press go through a button to the element below and still gives the button its own
 * release. OnPointerDown hides the graphic from raycasts, offers the first hit beneath to the
 * input module and subscribes to the next release. That release restores the graphic and, if the
 * press was passed on, raises pointer-up and perhaps a click by hand, since the module's press now
 * belongs to the other element. _isProcessPenetration carries that choice from press to release.
 */
#include "ui/input/PenetrationButtonListener.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/graphics/Graphic.h"
#include "ui/input/CustomPointerInputModule.h"

namespace qv {

void PenetrationButtonListener::SetRaycastTarget(bool isTarget) {
    if (engine::Graphic* graphic = GetGraphics()) graphic->raycastTarget = isTarget;
}

// An element disabled in mid-press would otherwise stay hidden from raycasts when it is enabled
// again.
void PenetrationButtonListener::OnDisable() { SetRaycastTarget(true); }

void PenetrationButtonListener::OnDestroy() {
    CustomPointerInputModule::OnMouseRelease.Unsubscribe(this, &PenetrationButtonListener::CustomPointerInputModuleOnOnMouseRelease);
}

void PenetrationButtonListener::OnPointerDown(engine::PointerEventData& eventData) {
    EventPointerDown.Invoke();
    // Raycasts now pass through this element to whatever lies beneath.
    SetRaycastTarget(false);
    // The cast must follow the switch above, or this element's own graphic could be the front hit
    // and the press would be sent back to it.
    _raycastCache.clear();
    if (engine::EventSystem* system = eventData.eventSystem ? eventData.eventSystem : engine::EventSystem::current())
        system->RaycastAll(eventData, _raycastCache);
    _isProcessPenetration = false;
    if (!_raycastCache.empty()) {
        _isProcessPenetration = true;
        CustomPointerInputModule::OverridePressResult = _raycastCache.front();
        _raycastCache.clear();
    } else {
        // Nothing to pass the press to: it stays here, and the release must find this
        // element under the pointer to click it.
        SetRaycastTarget(true);
    }
    // One subscription however many presses come before the release.
    CustomPointerInputModule::OnMouseRelease.Unsubscribe(this, &PenetrationButtonListener::CustomPointerInputModuleOnOnMouseRelease);
    CustomPointerInputModule::OnMouseRelease.Subscribe(this, &PenetrationButtonListener::CustomPointerInputModuleOnOnMouseRelease);
}

// Needs the raycast target switched back on, or the element's own graphic can't be hit. Parents
// are walked because the hit may be a child, such as a label inside the button; hits behind the
// front one count as well.
bool PenetrationButtonListener::IsReleaseOverSelf(engine::EventSystem* system, engine::Vector2 position) {
    engine::PointerEventData probe(system);
    probe.position = position;
    _raycastCache.clear();
    system->RaycastAll(probe, _raycastCache);
    bool over = false;
    for (const engine::RaycastResult& hit : _raycastCache)
        for (engine::GameObject* go = hit.gameObject.Get(); go && !over; go = go->Parent()) over = go == gameObject();
    _raycastCache.clear();
    return over;
}

void PenetrationButtonListener::CustomPointerInputModuleOnOnMouseRelease() {
    // Dropped first, so one press answers one release and later releases don't reach this element.
    CustomPointerInputModule::OnMouseRelease.Unsubscribe(this, &PenetrationButtonListener::CustomPointerInputModuleOnOnMouseRelease);
    SetRaycastTarget(true);
    // A press that stayed here gets its pointer-up and click from the input module; raising them
    // again would double them.
    if (!_isProcessPenetration) return;
    _isProcessPenetration = false;
    engine::EventSystem* system = engine::EventSystem::current();
    engine::PointerEventData data(system);
    data.position = CustomPointerInputModule::LastReleasePosition;
    // Pointer-up always; the click only when the release is over this element, as a plain
    // press of it would click.
    const bool over = system && IsReleaseOverSelf(system, data.position);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(gameObject(), data, &engine::IPointerUpHandler::OnPointerUp);
    if (over && self)
        engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(self.Get(), data, &engine::IPointerClickHandler::OnPointerClick);
}

const engine::TypeRegistration PenetrationButtonListener::reflection =
    engine::TypeBuilder<PenetrationButtonListener, ButtonListener>();

} // namespace qv
