/*
 * Tracks the cell nearest the scroll position and glides to it after a drag. Show subscribes to
 * the scroll view and runs FullRefresh, which collects the cells and focuses the default one; each
 * later value change runs RefreshScroll to pick the current cell again. The end of a drag starts
 * Focus, which waits for the view to slow down and then starts the glide, while a new drag or Hide
 * stops both routines.
 */
#include "ui/scroll/ScrollContentController.h"

#include <cmath>
#include <limits>

#include "platform/animation/AnimationCurveCodec.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/scroll/CustomScrollRect.h"
#include "ui/scroll/IScrollChild.h"
#include "ui/scroll/ScrollViewFocusFunctions.h"

namespace qv {

void ScrollContentController::SetScroll(CustomScrollRect* scroll) { _scroll = scroll; }

void ScrollContentController::Show() {
    RebuildLayouts();
    // Dropping earlier subscriptions first keeps a second Show without a Hide from running each
    // handler twice.
    Unsubscribe();
    if (CustomScrollRect* scroll = _scroll.Get()) {
        scroll->OnBeginDragEvent.Subscribe(this, &ScrollContentController::BeginDragEventScroll);
        scroll->OnEndDragEvent.Subscribe(this, &ScrollContentController::EndDragEventScroll);
        scroll->onValueChanged.Subscribe(this, &ScrollContentController::OnScrollValueChanged);
        _subscribedScroll = scroll;
    }
    FullRefresh();
}

void ScrollContentController::Hide() {
    StopFocus();
    Unsubscribe();
}

void ScrollContentController::OnDestroy() { Unsubscribe(); }

// Works on the view that was actually subscribed, since SetScroll may have replaced _scroll in the
// meantime.
void ScrollContentController::Unsubscribe() {
    if (CustomScrollRect* scroll = _subscribedScroll.Get()) {
        scroll->OnBeginDragEvent.Unsubscribe(this, &ScrollContentController::BeginDragEventScroll);
        scroll->OnEndDragEvent.Unsubscribe(this, &ScrollContentController::EndDragEventScroll);
        scroll->onValueChanged.Unsubscribe(this, &ScrollContentController::OnScrollValueChanged);
    }
    _subscribedScroll.Reset();
}

// The two lists run in parallel: the raw pointer is handed out only while the handle at the same
// index is alive. An index out of range, including -1, gives null.
IScrollChild* ScrollContentController::ChildAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_children.size())) return nullptr;
    return _childRefs[static_cast<std::size_t>(index)] ? _children[static_cast<std::size_t>(index)] : nullptr;
}

void ScrollContentController::SetCurrentElementIndex(int value) {
    if (value == _currentElementIndex) return;
    if (IScrollChild* current = ChildAt(_currentElementIndex)) current->ScrollUnFocus();
    // Stored before ScrollFocus and the event, so their code already reads the new index. A
    // negative value only unfocuses; an index without a live cell is kept but raises nothing.
    _currentElementIndex = value;
    if (value < 0) return;
    if (IScrollChild* next = ChildAt(value)) {
        next->ScrollFocus();
        EventCurrentIndexChanged.Invoke(next);
    }
}

void ScrollContentController::RecalculateChildren() {
    _children.clear();
    _childRefs.clear();
    for (IScrollChild* child : gameObject()->GetComponentsInChildren<IScrollChild>(false)) {
        // The interface alone cannot tell whether its cell was destroyed, so a component handle is
        // kept beside it; children that are not components are left out.
        auto* component = dynamic_cast<engine::Component*>(child);
        if (!component) continue;
        _children.push_back(child);
        _childRefs.emplace_back(component);
    }
    for (IScrollChild* child : _children) child->ScrollUnFocus();
    // The old index belonged to the old list. Resetting it directly also lets the next
    // SetCurrentElementIndex focus a cell whose index is the same as before.
    _currentElementIndex = -1;
}

void ScrollContentController::RebuildLayouts() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ScrollContentController::FocusOnIndex(int index) {
    IScrollChild* child = ChildAt(index);
    if (child && _scroll) ScrollViewFocusFunctions::FocusOnItem(_scroll.Get(), child->Rect());
}

void ScrollContentController::FullRefresh() {
    RecalculateChildren();
    if (CustomScrollRect* scroll = _scroll.Get()) scroll->Rebuild();
    RebuildLayouts();
    // Any custom index from 0 up wins; -1 falls back to the reflected default. Cells and layout
    // must be ready by now, because focusing uses the cell's rect.
    FocusOnIndex(CustomDefaultFocusIndex >= 0 ? CustomDefaultFocusIndex : _defaultFocusIndex);
    RefreshScroll();
}

void ScrollContentController::RefreshScroll() {
    CustomScrollRect* scroll = _scroll.Get();
    if (!scroll) return;
    const engine::Vector2 position = scroll->normalizedPosition();
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < static_cast<int>(_children.size()); ++i) {
        IScrollChild* child = ChildAt(i);
        if (!child) continue;
        // Compares the current scroll position with the one that would focus this cell. With
        // horizontal focus positions 0, 0.5 and 1 and the view at 0.7, the distances are 0.7, 0.2
        // and 0.3, so the second cell wins.
        const engine::Vector2 focused = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(scroll, child->Rect());
        const float distance = glm::length(focused - position);
        // Only a strictly nearer cell replaces an earlier one: ties go to the first.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    if (_shouldChangeScale)
        for (int i = 0; i < static_cast<int>(_children.size()); ++i)
            if (IScrollChild* child = ChildAt(i); child && child->Rect()) {
                // This distance is between transform positions, not normalised ones, so the curve
                // must be keyed in those units.
                const float distance = glm::length(child->Rect()->position() - scroll->transform()->position());
                const float s = _scaleDispersion.Evaluate(distance);
                child->Rect()->SetLocalScale({s, s, s});
            }
    // With no live cell the current index stays as it was.
    if (nearest >= 0) SetCurrentElementIndex(nearest);
}

void ScrollContentController::StopFocus() {
    if (_focusRoutine) StopRoutine(_focusRoutine);
    if (_glideRoutine) StopRoutine(_glideRoutine);
    // Focus never clears its own handle, and EndDragEventScroll refuses to start while it is set,
    // so this reset at the start of a drag lets the next release focus again.
    _focusRoutine = {};
    _glideRoutine = {};
}

void ScrollContentController::BeginDragEventScroll() { StopFocus(); }

void ScrollContentController::EndDragEventScroll() {
    if (_focusRoutine || !isActiveAndEnabled()) return;
    _focusRoutine = StartRoutine(Focus());
}

void ScrollContentController::OnScrollValueChanged(engine::Vector2) { RefreshScroll(); }

engine::Routine ScrollContentController::Focus() {
    // The view may be destroyed while the routine is suspended, so this handle is tested again
    // after each wait.
    const engine::Ref<CustomScrollRect> scroll = _scroll;
    if (!scroll) co_return;
    auto outside = [this](float h) { return h < _focuserNormalizeBorders.x || h > _focuserNormalizeBorders.y; };
    float h = scroll->horizontalNormalizedPosition();
    // Only a position strictly between the ends waits and is read again. With borders 0 and 1, 0.5
    // waits, exactly 0 goes straight on, and an overscroll of 1.1 leaves without a glide.
    if (h > 0 && h < 1) {
        co_yield engine::WaitForSeconds{_delayBeforeFocus};
        if (!scroll) co_return;
        h = scroll->horizontalNormalizedPosition();
        if (outside(h)) co_return;
    } else if (outside(h)) {
        co_return;
    }
    while (scroll && glm::length(scroll->velocity()) > _maxVelocityForFocus) co_yield nullptr;
    // Read after the waits, because scrolling in the meantime may have made another cell current.
    IScrollChild* current = ChildAt(_currentElementIndex);
    if (!scroll || !current) co_return;
    // Started as its own routine so that stopping the glide stops the movement too.
    _glideRoutine = StartRoutine(
        ScrollViewFocusFunctions::FocusOnItemRoutine(scroll, engine::Ref<engine::RectTransform>(current->Rect()), _focusSpeed, nullptr));
    // Waiting on the glide keeps this routine running until the movement ends.
    co_yield _glideRoutine;
}

// Only settings are registered; the current index, cell lists and routine handles are runtime
// state.
const engine::TypeRegistration ScrollContentController::reflection =
    engine::TypeBuilder<ScrollContentController, engine::Behaviour>()
        .Field("_scroll", &ScrollContentController::_scroll)
        .Field("_defaultFocusIndex", &ScrollContentController::_defaultFocusIndex)
        .Field("_focusSpeed", &ScrollContentController::_focusSpeed)
        .Field("_delayBeforeFocus", &ScrollContentController::_delayBeforeFocus)
        .Field("_maxVelocityForFocus", &ScrollContentController::_maxVelocityForFocus)
        .Field("_focuserNormalizeBorders", &ScrollContentController::_focuserNormalizeBorders)
        .Field("_shouldChangeScale", &ScrollContentController::_shouldChangeScale)
        .Field("_scaleDispersion", &ScrollContentController::_scaleDispersion);

} // namespace qv
