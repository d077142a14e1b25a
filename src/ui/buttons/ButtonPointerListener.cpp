/*
 * Tracks pressed pointers and publishes each accepted press and release. A press claims its input
 * source, is stored, then goes out through OnDown; a release drops the stored record, frees the
 * source once the list is empty, then goes out through OnUp. Both sources come through the same
 * two Process methods.
 */
#include "ui/buttons/ButtonPointerListener.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace qv {

void ButtonPointerListener::ProcessPointerDown(const engine::PointerEventData& record, CurrentControlType controlType) {
    if (_currentControlType != CurrentControlType::None && _currentControlType != controlType) return;
    _currentControlType = controlType;
    bool matched = false;
    // A repeated press of a known id replaces its record in place, so the count and the order stay
    // as they were.
    for (auto& pointer : _pointers)
        if (pointer.pointerId == record.pointerId) {
            pointer = record;
            matched = true;
        }
    if (!matched) _pointers.push_back(record);
    const engine::PointerEventData reported = record;
    _processPointer = &reported;
    OnDown.Invoke(_downKey, this);
    _processPointer = nullptr;
}

void ButtonPointerListener::ProcessPointerUp(const engine::PointerEventData& record, CurrentControlType controlType) {
    if (controlType != _currentControlType) return;
    const auto it = std::find_if(_pointers.begin(), _pointers.end(),
                                 [&](const engine::PointerEventData& p) { return p.pointerId == record.pointerId; });
    if (it != _pointers.end()) _pointers.erase(it);
    FinishPointerUp(record);
}

void ButtonPointerListener::ForcePointerUp() {
    if (_pointers.empty()) return;
    // Copied before the clear, which would destroy the element.
    const engine::PointerEventData last = _pointers.back();
    _pointers.clear();
    FinishPointerUp(last);
}

void ButtonPointerListener::FinishPointerUp(const engine::PointerEventData& record) {
    // Freed before subscribers run, so a press they feed in from either source is accepted. With
    // pointers 1 and 2 down, releasing 1 keeps the source and releasing 2 frees it.
    if (_pointers.empty()) _currentControlType = CurrentControlType::None;
    // A copy: a subscriber may feed further presses into this listener while it runs.
    const engine::PointerEventData reported = record;
    _processPointer = &reported;
    OnUp.Invoke(_upKey, this);
    _processPointer = nullptr;
}

const engine::TypeRegistration ButtonPointerListener::reflection =
    engine::TypeBuilder<ButtonPointerListener, engine::Behaviour>()
        .Field("_downKey", &ButtonPointerListener::_downKey)
        .Field("_upKey", &ButtonPointerListener::_upKey);

} // namespace qv
