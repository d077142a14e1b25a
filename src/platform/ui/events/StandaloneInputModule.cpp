/*
 * Turns the pointer states of each frame into UI events, keeping one record per pointer id between
 * frames. Each pointer is raycast first, then goes through press and release, hover and drag.
 * StartPress and FinishPress store the press, click and drag targets in the record, and
 * ProcessDrag and ProcessRelease work from those on later frames. Touch records are dropped when
 * the touch ends, while mouse records stay and carry position and click history on. Losing focus
 * ends held presses and stops Process until focus returns.
 */
#include "platform/ui/events/StandaloneInputModule.h"

#include <algorithm>

#include "platform/engine/runtime/Time.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/events/IPointerSource.h"

namespace engine {

PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
    auto it = _pointerData.find(pointerId);
    return it == _pointerData.end() ? nullptr : it->second.get();
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter;
}

void StandaloneInputModule::Process() {
    IPointerSource* source = input();
    if (!source || _focusLost) return;
    if (EventSystem* es = eventSystem())
        if (GameObject* selected = es->currentSelectedGameObject()) {
            BaseEventData data(es);
            ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
        }
    const std::vector<PointerState> pointers = source->Pointers();
    for (const PointerState& state : pointers) ProcessPointer(state);
    // Touches that ended without a release report (or vanished) are released now.
    for (auto it = _pointerData.begin(); it != _pointerData.end();) {
        const bool present = std::any_of(pointers.begin(), pointers.end(), [&](const PointerState& p) { return p.pointerId == it->first; });
        // Only touches are dropped here; a mouse record outlives a frame without its entry. Taking
        // the iterator from erase keeps the loop valid.
        if (!present && it->second->isTouch) {
            ProcessRelease(*it->second);
            HandlePointerExitAndEnter(*it->second, nullptr);
            it = _pointerData.erase(it);
        } else {
            ++it;
        }
    }
}

void StandaloneInputModule::ProcessPointer(const PointerState& state) {
    auto& slot = _pointerData[state.pointerId];
    const bool created = !slot;
    if (created) slot = std::make_unique<PointerEventData>(eventSystem());
    PointerEventData& data = *slot;
    data.Reset();
    data.pointerId = state.pointerId;
    data.isTouch = state.isTouch;
    data.button = state.button;
    // A new record has no earlier position: a mouse first seen at (500, 300) would otherwise
    // report a move of that size from zero. A touch that starts also counts as not having moved.
    data.delta = (created || (state.isTouch && state.pressedThisFrame)) ? Vector2(0) : state.position - data.position;
    data.position = state.position;
    data.scrollDelta = state.scrollDelta;
    if (EventSystem* es = eventSystem()) es->RaycastAll(data, _raycastCache);
    data.pointerCurrentRaycast = FindFirstRaycast(_raycastCache);
    _raycastCache.clear();

    // The press must come before the drag step, which measures from the press position set here. A
    // press and release in one frame both run, press first.
    ProcessPointerPress(data, state.pressedThisFrame, state.releasedThisFrame);
    if (state.isTouch) {
        if (state.releasedThisFrame) {
            // This frees the record behind `data`, so nothing may touch `data` afterwards.
            _pointerData.erase(state.pointerId);
            return;
        }
        ProcessMove(data);
        ProcessDrag(data);
        return;
    }
    // The mouse hovers with its left-button record; every button can drag.
    if (state.pointerId == -1) ProcessMove(data);
    ProcessDrag(data);
    if (data.IsScrolling())
        if (GameObject* over = data.pointerCurrentRaycast.gameObject.Get())
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, data, &IScrollHandler::OnScroll);
}

void StandaloneInputModule::ProcessPointerPress(PointerEventData& data, bool pressed, bool released) {
    if (pressed) FinishPress(data, StartPress(data));
    if (released) {
        ProcessRelease(data);
        OnReleaseProcessed(data);
    }
}

void StandaloneInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    EventSystem* es = eventSystem();
    if (!es) return;
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &data);
}

// Resets the press state before OnPointerDown runs, so that handler sees the new press and not the
// last one. An object that takes clicks but not pointer-down still becomes the pressed one through
// the fallback at the end.
GameObject* StandaloneInputModule::StartPress(PointerEventData& data) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = Vector2(0);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo, data);
    if (data.isTouch && data.pointerEnter.Get() != currentOverGo) HandlePointerExitAndEnter(data, currentOverGo);
    if (Time::unscaledTime() - data.clickTime >= doubleClickTime) data.clickCount = 0;
    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, data, &IPointerDownHandler::OnPointerDown);
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    return newPressed;
}

// Counts clicks by presses: the count grows when the same object is pressed again in under
// doubleClickTime, else it is 1. With 0.3, presses on one button at 1.0, 1.2 and 1.6 seconds count
// 1, 2, 1, since the last gap is 0.4.
void StandaloneInputModule::FinishPress(PointerEventData& data, GameObject* newPressed) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
    const double now = Time::unscaledTime();
    if (newPressed && newPressed == data.lastPress.Get()) {
        data.clickCount = (now - data.clickTime < doubleClickTime) ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = newPressed;
    data.lastPress = newPressed;
    data.rawPointerPress = currentOverGo;
    // Looked up from the object under the pointer, not from newPressed, because ProcessRelease
    // repeats the same lookup and clicks only if both agree.
    data.pointerClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Events go out as pointer-up, click, drop, end-drag. A click needs the click handler under the
// pointer to be the one stored at the press, so sliding off before release cancels it. The drag
// target and `dragging` are cleared after these, so OnDrop and OnEndDrag still see them.
void StandaloneInputModule::ProcessRelease(PointerEventData& data) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* press = data.pointerPress.Get()) ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    if (GameObject* click = data.pointerClick.Get(); click && click == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(click, data, &IPointerClickHandler::OnPointerClick);
    if (data.pointerDrag && data.dragging && currentOverGo)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, data, &IDropHandler::OnDrop);
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerClick.Reset();
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag.Reset();
    if (data.isTouch) {
        HandlePointerExitAndEnter(data, nullptr);
    } else if (currentOverGo != data.pointerEnter.Get()) {
        HandlePointerExitAndEnter(data, nullptr);
        HandlePointerExitAndEnter(data, currentOverGo);
    }
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

// Compares squared lengths, which needs no square root: with threshold 10, a move of (6, 8) gives
// 36 + 64 = 100 and starts the drag, as equality counts.
bool StandaloneInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    const Vector2 d = pressPos - currentPos;
    return glm::dot(d, d) >= threshold * threshold;
}

// Needs a drag target and movement this frame, so a pointer held still sends no OnDrag. The
// threshold only gates the start; once `dragging` is set, moving back towards the press position
// keeps the drag.
void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    const float threshold = eventSystem() ? static_cast<float>(eventSystem()->pixelDragThreshold) : 10.f;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // Once a drag starts, the pressed element lets go and will not be clicked.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        // Skipped when the pressed object is also the drag target: it stays pressed and can still
        // be clicked on release.
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    if (GameObject* d = data.pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(d, data, &IDragHandler::OnDrag);
}

void StandaloneInputModule::ReleaseAll() {
    for (auto& [id, data] : _pointerData) {
        if (data->pointerPress || data->dragging || data->pointerDrag) {
            // The finger or button never came up: the press ends, but nothing was clicked.
            data->eligibleForClick = false;
            ProcessRelease(*data);
            OnReleaseProcessed(*data);
        }
        HandlePointerExitAndEnter(*data, nullptr);
    }
    // Erased only after the loop, since removing entries inside it would break the iteration.
    // Mouse records stay for the next frame.
    std::erase_if(_pointerData, [](const auto& entry) { return entry.second->isTouch; });
}

void StandaloneInputModule::DeactivateModule() { ReleaseAll(); }

void StandaloneInputModule::OnApplicationFocus(bool focused) {
    if (!focused) {
        ReleaseAll();
        _focusLost = true;
    } else {
        _focusLost = false;
    }
}

} // namespace engine
