/*
 * Finger tracking runs as a small state machine around one current state. A listener press with
 * the right key starts a drag, each hub pass moves the smoothed position and sends a drag record,
 * and a release ends the drag or hands it to another finger. Press and release events are raised
 * with the state already updated, so handlers can query the reader. Initialize and Dispose must
 * pair up, as they add and remove the same three registrations; Dispose also keeps a copy of the
 * state for the next Initialize.
 */
#include "gameplay/input/CommonInputReader.h"

#include <algorithm>
#include <cmath>

#include "core/singletons/MainGameComponent.h"
#include "platform/engine/runtime/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/events/IPointerSource.h"
#include "platform/ui/UiServer.h"
#include "ui/buttons/ButtonPointerListener.h"

namespace qv {

namespace {

// The platform's live state of a pointer, when the UI's pointer source knows it.
const engine::PointerState* FindPointer(const std::vector<engine::PointerState>& pointers, int pointerId) {
    // The result points into the vector passed in, so the caller must keep that vector in a named
    // local while it uses the pointer.
    for (const auto& p : pointers)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

std::vector<engine::PointerState> LivePointers() {
    engine::IPointerSource* source = engine::UiServer::Get().pointerSource;
    // With no pointer source the list is empty, so lookups find nothing and callers fall back on a
    // stored position.
    return source ? source->Pointers() : std::vector<engine::PointerState>{};
}

} // namespace

void CommonInputReader::InputReaderState::CopyDataFrom(const InputReaderState& other) {
    PrevPointerPosition = other.PrevPointerPosition;
    SourceInputPosition = other.SourceInputPosition;
    IsDrag = other.IsDrag;
    PrevDirection = other.PrevDirection;
    HasPointer = other.HasPointer;
    PointerId = other.PointerId;
    LastPointerPosition = other.LastPointerPosition;
    Listener = other.Listener;
}

// LastPointerPosition stays as it was, so PointerPosition still answers with the last seen place
// after the finger is gone.
void CommonInputReader::InputReaderState::ClearPointer() {
    HasPointer = false;
    PointerId = -1;
    Listener = nullptr;
}

void CommonInputReader::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    ButtonPointerListener::OnDown.Subscribe(this, &CommonInputReader::OnListenerDown);
    ButtonPointerListener::OnUp.Subscribe(this, &CommonInputReader::OnListenerUp);
    // Dispose removes the pass with the same update type, object and method, so _updateType must
    // not change between the two calls.
    MainGameComponent::Instance()->AddUpdater(_updateType, engine::Action<>(this, &CommonInputReader::DragPass));
    // A drag cut short by Dispose resumes only while its finger is still down: a finger lifted
    // meanwhile would otherwise leave a drag that no release ends.
    if (_savedState.HasPointer && IsPointerHeld(_savedState)) {
        _currentState.CopyDataFrom(_savedState);
        _currentState.IsDrag = true;
        OnPointerDownEvent.Invoke(_currentState.SourceInputPosition);
    }
}

void CommonInputReader::Dispose() {
    if (!_isInitialized) return;
    _isInitialized = false;
    ButtonPointerListener::OnDown.Unsubscribe(this, &CommonInputReader::OnListenerDown);
    ButtonPointerListener::OnUp.Unsubscribe(this, &CommonInputReader::OnListenerUp);
    // The hub may already be gone when this runs, for example from OnDestroy, so it is asked for
    // only when it exists.
    if (MainGameComponent::HasInstance())
        if (MainGameComponent* hub = MainGameComponent::Instance())
            hub->RemoveUpdater(_updateType, engine::Action<>(this, &CommonInputReader::DragPass));
    // The copy has to come before OnPointerUp, which clears the pointer that a later resume needs.
    _savedState.CopyDataFrom(_currentState);
    OnPointerUp();
}

void CommonInputReader::OnDestroy() { Dispose(); }

void CommonInputReader::OnPointerUp() {
    if (!_currentState.IsDrag) return;
    // State is cleared before the event goes out: a handler sees no running drag, and one that
    // calls OnPointerUp again returns at the check above.
    _currentState.IsDrag = false;
    _currentState.ClearPointer();
    OnPointerUpEvent.Invoke();
}

engine::Vector2 CommonInputReader::PointerPosition() const {
    if (!_currentState.HasPointer) return _currentState.LastPointerPosition;
    const auto pointers = LivePointers();
    if (const engine::PointerState* live = FindPointer(pointers, _currentState.PointerId)) return live->position;
    return _currentState.LastPointerPosition;
}

bool CommonInputReader::IsPointerHeld(const InputReaderState& state) const {
    // Without a listener the finger counts as lifted, so a saved drag is not resumed.
    ButtonPointerListener* listener = state.Listener.Get();
    return listener && listener->HoldsPointer(state.PointerId);
}

void CommonInputReader::StartDrag(ButtonPointerListener* listener, int pointerId, engine::Vector2 position) {
    _currentState.Listener = listener;
    _currentState.HasPointer = true;
    _currentState.PointerId = pointerId;
    _currentState.LastPointerPosition = position;
    _currentState.IsDrag = true;
    // Both positions begin at the press point, so a finger that has not moved gives a zero delta
    // and a zero offset on the first pass.
    _currentState.PrevPointerPosition = position;
    _currentState.SourceInputPosition = position;
    OnPointerDownEvent.Invoke(_currentState.SourceInputPosition);
}

void CommonInputReader::OnListenerDown(const std::string& key, ButtonPointerListener* listener) {
    if (!listener || key != _downEventKey) return;
    if (_useOnlyOneTap && _currentState.IsDrag) return;
    // Only the first finger on a listener starts a drag; a second one landing beside it changes
    // nothing here.
    if (listener->PointersCounts() != 1) return;
    const engine::PointerEventData* pointer = listener->ProcessPointer();
    if (!pointer) return;
    StartDrag(listener, pointer->pointerId, pointer->position);
}

void CommonInputReader::OnListenerUp(const std::string& key, ButtonPointerListener* listener) {
    if (!listener || key != _upEventKey || !_currentState.IsDrag) return;
    const engine::PointerEventData* released = listener->ProcessPointer();
    // Compared before OnPointerUp runs, since that resets PointerId to -1.
    const bool isTracked = released && released->pointerId == _currentState.PointerId;
    // Once no finger is left on the listener the drag ends, whichever pointer was reported as
    // released.
    if (listener->PointersCounts() == 0) {
        OnPointerUp();
        return;
    }
    // Another finger whose press never started this drag: nothing to end.
    if (!isTracked) return;
    OnPointerUp();
    if (_useOnlyOneTap) return;
    // The tracked finger lifted while others stay: the most recent one takes over.
    if (const engine::PointerEventData* next = listener->LastPointer()) {
        const auto pointers = LivePointers();
        const engine::PointerState* live = FindPointer(pointers, next->pointerId);
        // Subscribers get a release and then a fresh press, so offsets are measured from where the
        // new finger is now, not from the old press point.
        StartDrag(listener, next->pointerId, live ? live->position : next->position);
    }
}

void CommonInputReader::DragPass() {
    if (!_shouldCalculateDragging || !_currentState.IsDrag) return;
    const engine::Vector2 p = PointerPosition();
    _currentState.LastPointerPosition = p;
    const engine::Vector2 s = _currentState.PrevPointerPosition;
    const engine::Vector2 delta = p - s;
    // The clamp stops a long frame from carrying the smoothed position past the finger. With 0.625
    // and a 0.02 s step, k is 0.0125, so a gap of 80 pixels closes by 1.
    const float k = std::clamp(_coefficientOfConvergence * engine::Time::deltaTime(), 0.f, 1.f);
    _currentState.PrevPointerPosition = s + delta * k;
    // The smoothed position has already moved by this point, so a handler that subscribes in
    // mid-drag does not meet a stale delta.
    if (OnDrag.Count() == 0) return;
    NewInputInfo info;
    info.MousePosition = p;
    info.FrameDelta = NewInputInfo::Unit(delta);
    // This is the gap before smoothing was applied, so it keeps shrinking over several passes
    // after the finger stops.
    info.RealDelta = delta;
    info.FullOffset = p - _currentState.SourceInputPosition;
    info.Direction = NewInputInfo::Unit(info.FullOffset);
    info.Magnitude = std::sqrt(info.FullOffset.x * info.FullOffset.x + info.FullOffset.y * info.FullOffset.y);
    OnDrag.Invoke(info);
}

QV_REFLECT_ENUM(EngineUpdateType)
    .Value("Default", EngineUpdateType::Default)
    .Value("Late", EngineUpdateType::Late)
    .Value("Fixed", EngineUpdateType::Fixed);

const engine::TypeRegistration CommonInputReader::reflection =
    engine::TypeBuilder<CommonInputReader, engine::Behaviour>()
        .Field("_downEventKey", &CommonInputReader::_downEventKey)
        .Field("_upEventKey", &CommonInputReader::_upEventKey)
        .Field("_coefficientOfConvergence", &CommonInputReader::_coefficientOfConvergence)
        .Field("_shouldCalculateDragging", &CommonInputReader::_shouldCalculateDragging)
        .Field("_useOnlyOneTap", &CommonInputReader::_useOnlyOneTap)
        .Field("_updateType", &CommonInputReader::_updateType);

} // namespace qv
