/*
 * Keeps a stack of enabled event systems, the selection and the active input module. Process picks
 * and runs one module each time it is called, and RaycastAll gathers hits from the enabled
 * raycasters and sorts them with RaycastComparer. Selection changes send deselect before select
 * and cannot be nested.
 */
#include "platform/ui/events/EventSystem.h"

#include <algorithm>
#include <climits>

#include "platform/ui/events/BaseInputModule.h"
#include "platform/ui/events/BaseRaycaster.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/ICanvasCamera.h"
#include "platform/ui/UiServer.h"

namespace engine {

namespace {
// The last entry is the current system; when it is disabled, the one enabled before it takes over.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}
} // namespace

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() {
    // Removing first avoids a duplicate and moves a re-enabled system to the end.
    std::erase(Systems(), this);
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    if (BaseInputModule* m = _activeModule.Get()) m->DeactivateModule();
    _activeModule.Reset();
    std::erase(Systems(), this);
}

void EventSystem::Start() {
    // A selection made before Start is kept.
    if (firstSelectedGameObject && !_selected) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    // A select or deselect handler that tries to change the selection ends up here, and its
    // request is dropped.
    if (_selecting) {
        Log::Error("EventSystem: SetSelectedGameObject called while already selecting");
        return;
    }
    if (selected == _selected.Get()) return;
    BaseEventData local(this);
    BaseEventData& data = eventData ? *eventData : local;
    _selecting = true;
    // The old object is still the current selection while its deselect handler runs.
    if (GameObject* old = _selected.Get()) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    _selected = selected;
    if (selected) ExecuteEvents::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
    _selecting = false;
}

// Returns true when lhs lies above rhs. Each rule decides only if the two differ on it, otherwise
// the next one is tried.
bool EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    if (lhs.module != rhs.module && lhs.module && rhs.module) {
        const ICanvasCamera* lc = lhs.module->eventCamera();
        const ICanvasCamera* rc = rhs.module->eventCamera();
        // The camera with the greater depth wins, but only when both raycasters have one.
        if (lc && rc && lc->CameraDepth() != rc->CameraDepth()) return lc->CameraDepth() > rc->CameraDepth();
        // Overlay canvases draw by sorting layer before sorting order; hits follow the drawing.
        if (lhs.module->sortOrderPriority() != INT_MIN && rhs.module->sortOrderPriority() != INT_MIN &&
            lhs.sortingLayer != rhs.sortingLayer)
            return lhs.sortingLayer > rhs.sortingLayer;
        // A raycaster that is not an overlay reports INT_MIN, so an overlay with order 0 or even
        // -5 still comes out on top.
        if (lhs.module->sortOrderPriority() != rhs.module->sortOrderPriority())
            return lhs.module->sortOrderPriority() > rhs.module->sortOrderPriority();
        if (lhs.module->renderOrderPriority() != rhs.module->renderOrderPriority())
            return lhs.module->renderOrderPriority() > rhs.module->renderOrderPriority();
    }
    if (lhs.sortingLayer != rhs.sortingLayer) return lhs.sortingLayer > rhs.sortingLayer;
    if (lhs.sortingOrder != rhs.sortingOrder) return lhs.sortingOrder > rhs.sortingOrder;
    // Depths under different roots are unrelated numbers, so they are skipped and distance
    // decides.
    if (lhs.depth != rhs.depth && lhs.module && rhs.module && lhs.module->rootRaycaster() == rhs.module->rootRaycaster())
        return lhs.depth > rhs.depth;
    if (lhs.distance != rhs.distance) return lhs.distance < rhs.distance;
    // The last tie-break keeps the order in which the hits were added.
    return lhs.index < rhs.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    if (!Engine::Exists()) return;
    UiServer& server = UiServer::Get();
    // Must come before the raycasts, which rely on up-to-date graphic depths.
    server.RefreshDrawOrderIfDirty();
    // A copy, so a raycaster that registers or unregisters during the loop cannot upset it.
    const std::vector<BaseRaycaster*> raycasters = server.Raycasters();
    for (BaseRaycaster* r : raycasters)
        if (r->IsAlive() && r->isActiveAndEnabled()) r->Raycast(eventData, results);
    std::stable_sort(results.begin(), results.end(), RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* m = currentInputModule();
    return m && m->IsPointerOverGameObject(pointerId);
}

BaseInputModule* EventSystem::currentInputModule() const { return _activeModule.Get(); }

void EventSystem::Process() {
    // The first enabled module that wants to run is the active one.
    BaseInputModule* chosen = nullptr;
    for (auto* m : GetComponents<BaseInputModule>())
        if (m->isActiveAndEnabled() && m->ShouldActivateModule()) {
            chosen = m;
            break;
        }
    // Every enabled module is updated, including those that are not chosen.
    for (auto* m : GetComponents<BaseInputModule>())
        if (m->isActiveAndEnabled()) m->UpdateModule();
    if (chosen != _activeModule.Get()) {
        // The old module is shut down before the new one starts. When none was chosen, the old one
        // still stops and nothing is processed below.
        if (BaseInputModule* old = _activeModule.Get()) old->DeactivateModule();
        _activeModule = chosen;
        if (chosen) chosen->ActivateModule();
    }
    if (BaseInputModule* m = _activeModule.Get()) Engine::Guard(m, "Process", [m] { m->Process(); });
}

} // namespace engine
