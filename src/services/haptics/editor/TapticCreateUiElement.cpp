/*
 * Keeps one impact's place as a share of the timeline, held in the Time of its element, and
 * mirrors it in the anchors of its rectangle. After Initialize() a drag runs from the listener
 * through DragTo() and SetTime() to Refresh(). Removal and selection are reported through events,
 * so whoever owns the mark must subscribe before Initialize(), which already reports a selection.
 */
#include "services/haptics/editor/TapticCreateUiElement.h"
#if QV_DEVELOPMENT_TOOLS

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/text/Text.h"
#include "services/haptics/editor/TapticCreateUiController.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

void TapticCreateUiElementBase::Initialize(std::shared_ptr<ComplexTapticElement> element, engine::RectTransform* parentRect) {
    _tapticElement = element ? std::move(element) : std::make_shared<ComplexTapticElement>();
    _parentRect = parentRect;
    // The rectangle decides the starting place, so a time already in the passed element is
    // replaced.
    if (engine::RectTransform* rect = _currentRect.Get()) _tapticElement->Time = rect->anchorMin().x;
    if (engine::Text* name = _name.Get()) name->SetText(ImpactFeedbackName(_tapticElement->Impact));
    // A second Initialize() swaps the element and parent without subscribing twice; Dispose()
    // clears the flag again.
    if (!_subscribed) {
        _subscribed = true;
        if (engine::Button* remove = _removeButton.Get())
            _removeToken = remove->onClick.Subscribe([this] { OnRemoveClick.Invoke(this); });
        if (TapticCreateElementListener* listener = _dragListener.Get()) {
            _downToken = listener->OnPointerDownEvent.Subscribe([this](engine::PointerEventData&) { Select(); });
            _dragToken = listener->OnDragEvent.Subscribe([this](engine::PointerEventData& data) { DragTo(data); });
        }
    }
    Select();
}

void TapticCreateUiElementBase::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    if (engine::Button* remove = _removeButton.Get()) remove->onClick.Unsubscribe(_removeToken);
    if (TapticCreateElementListener* listener = _dragListener.Get()) {
        listener->OnPointerDownEvent.Unsubscribe(_downToken);
        listener->OnDragEvent.Unsubscribe(_dragToken);
    }
    _removeToken = _downToken = _dragToken = 0;
}

float TapticCreateUiElementBase::Time() const { return _tapticElement ? _tapticElement->Time : 0.f; }

void TapticCreateUiElementBase::SetTime(float time) {
    if (!_tapticElement) return;
    // The finite check comes first because std::clamp would let NaN through. Thus 1.3 becomes 1
    // and -0.2 becomes 0, but infinity becomes 0 too.
    _tapticElement->Time = std::isfinite(time) ? std::clamp(time, 0.f, 1.f) : 0.f;
    Refresh();
}

// Both anchors get the same x, so the mark hangs on one point of the parent's width and keeps its
// place when the width changes. Their y values stay as they were.
void TapticCreateUiElementBase::Refresh() {
    engine::RectTransform* rect = _currentRect.Get();
    if (!rect || !_tapticElement) return;
    rect->SetAnchors(engine::Vector2(_tapticElement->Time, rect->anchorMin().y),
                     engine::Vector2(_tapticElement->Time, rect->anchorMax().y));
}

void TapticCreateUiElementBase::SetIsSelected(bool isSelected) {
    if (_isSelected == isSelected) return;
    _isSelected = isSelected;
    if (SwitchableUiElementBase* switcher = _selectionSwitcher.Get()) switcher->SwitchActivity(isSelected);
}

void TapticCreateUiElementBase::Select() {
    // A listener may destroy this mark during the call, so the reference is checked before any
    // member is touched again.
    engine::Ref<TapticCreateUiElementBase> self(this);
    OnSelected.Invoke(this);
    if (!self) return;
    SetIsSelected(true);
    transform()->SetAsLastSibling();
}

// Example: in an area 400 wide whose left edge is at -200, a pointer at local x -100 gives (-100 +
// 200) / 400 = 0.25. A pointer beyond either end is clamped by SetTime().
void TapticCreateUiElementBase::DragTo(const engine::PointerEventData& eventData) {
    engine::RectTransform* parent = _parentRect.Get();
    if (!parent) return;
    engine::Vector2 local(0);
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, eventData.position,
                                                                          eventData.pressEventCamera(), local))
        return;
    const engine::Rect area = parent->rect();
    // Written as a negation so that a NaN width is turned away along with zero and negative ones.
    if (!(area.width > 0)) return;
    SetTime((local.x - area.x) / area.width);
}

const engine::TypeRegistration TapticCreateElementListener::reflection =
    engine::TypeBuilder<TapticCreateElementListener, engine::Behaviour>();
const engine::TypeRegistration TapticCreateUiElementBase::reflection =
    engine::TypeBuilder<TapticCreateUiElementBase, engine::Behaviour>()
        .Field("_currentRect", &TapticCreateUiElementBase::_currentRect)
        .Field("_dragListener", &TapticCreateUiElementBase::_dragListener)
        .Field("_selectionSwitcher", &TapticCreateUiElementBase::_selectionSwitcher)
        .Field("_removeButton", &TapticCreateUiElementBase::_removeButton)
        .Field("_name", &TapticCreateUiElementBase::_name);
// Adds no fields of its own; it registers the base class as its parent type.
const engine::TypeRegistration SingleTapticCreateUiElement::reflection =
    engine::TypeBuilder<SingleTapticCreateUiElement, TapticCreateUiElementBase>();

} // namespace qv

#endif
