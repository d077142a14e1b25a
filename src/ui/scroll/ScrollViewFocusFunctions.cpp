/*
 * Works out where a scroll view must stand so that a point or an item sits in the middle of its
 * visible area, and moves it there at once or over several frames. An item is first turned into a
 * point in content units, and the point into a normalised position clamped to the scroll range.
 * The immediate calls hand that position to SetPosition, while the routine variants pass Glide a
 * function that yields it. Glide calls that function once, in its first step, so the position
 * follows the layout of that moment and not of the call.
 */
#include "ui/scroll/ScrollViewFocusFunctions.h"

#include <algorithm>

#include "core/math/VectorUtills.h"
#include "platform/engine/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/scroll/CustomScrollRect.h"

namespace qv {

using engine::Vector2;
using engine::Vector3;

// The centre goes through world space, so the item may sit at any depth below the content. The
// local result is relative to the content's pivot, and adding size times pivot moves the origin to
// the lower-left corner. With a 400 by 1000 content and pivot (0.5, 1), local (0, -300) becomes
// (200, 700).
Vector2 ScrollViewFocusFunctions::CalculateScrollPosition(CustomScrollRect* scrollView, engine::RectTransform* item) {
    engine::RectTransform* content = scrollView ? scrollView->content.Get() : nullptr;
    if (!content || !item) return Vector2(0);
    const Vector3 world = item->TransformPoint(Vector3(item->rect().center(), 0));
    const Vector3 local = content->InverseTransformPoint(world);
    const engine::Rect contentRect = content->rect();
    return Vector2(local.x, local.y) + Vector2(contentRect.width, contentRect.height) * content->pivot();
}

Vector2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(CustomScrollRect* scrollView, Vector2 focusPoint) {
    if (!scrollView) return Vector2(0);
    Vector2 position = scrollView->normalizedPosition();
    engine::RectTransform* content = scrollView->content.Get();
    auto* parent = content ? dynamic_cast<engine::RectTransform*>(content->parent()) : nullptr;
    if (!content || !parent) return position;
    const Vector3 scale = content->localScale();
    const Vector2 contentSize(content->rect().width * scale.x, content->rect().height * scale.y);
    const Vector2 parentSize(parent->rect().width, parent->rect().height);
    const bool scrolls[2] = {scrollView->horizontal, scrollView->vertical};
    // An axis that doesn't scroll, or whose content fits in the parent, keeps its current
    // position; this also keeps the divisor above zero. With content 1000, parent 400 and scale 1,
    // point 700 gives (700 - 200) / 600 = 0.83, while point 100 gives a negative value that is
    // clamped to 0.
    for (int axis = 0; axis < 2; ++axis)
        if (scrolls[axis] && contentSize[axis] > parentSize[axis])
            position[axis] = std::clamp((focusPoint[axis] * scale[axis] - parentSize[axis] * 0.5f) / (contentSize[axis] - parentSize[axis]), 0.f, 1.f);
    return position;
}

Vector2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(CustomScrollRect* scrollView, engine::RectTransform* item) {
    // A null item counts as point (0, 0) here, which is why FocusOnItem checks the item first.
    return CalculateFocusedScrollPosition(scrollView, CalculateScrollPosition(scrollView, item));
}

// The view must not be null, as the callers check it. Axis 0 is horizontal and axis 1 vertical.
void ScrollViewFocusFunctions::SetPosition(CustomScrollRect* scrollView, Vector2 position) {
    scrollView->SetNormalizedPosition(position.x, 0);
    scrollView->SetNormalizedPosition(position.y, 1);
}

void ScrollViewFocusFunctions::FocusAtPoint(CustomScrollRect* scrollView, Vector2 focusPoint) {
    if (scrollView) SetPosition(scrollView, CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void ScrollViewFocusFunctions::FocusOnItem(CustomScrollRect* scrollView, engine::RectTransform* item) {
    if (scrollView && item) SetPosition(scrollView, CalculateFocusedScrollPosition(scrollView, item));
}

engine::Routine ScrollViewFocusFunctions::Glide(engine::Ref<CustomScrollRect> scrollView, std::function<Vector2()> target,
                                          float speed, std::function<void()> callback) {
    if (!scrollView) co_return;
    const Vector2 end = target();
    const Vector2 start = scrollView->normalizedPosition();
    float t = 0;
    SetPosition(scrollView.Get(), start);
    // A view already within the tolerance skips the loop, is set to the exact end and gets its
    // callback without a wait.
    while (!VectorUtills::IsEquals(scrollView->normalizedPosition(), end, 0.01f)) {
        co_yield nullptr;
        // The view can be destroyed during any wait, so it is checked again before use.
        if (!scrollView) co_return;
        // Unscaled time keeps the glide moving while the game's time scale is zero. Speed is in
        // glides per second, so 2 takes half a second, and it must be positive for t to reach 1.
        t += speed * engine::Time::unscaledDeltaTime();
        if (t >= 1) break;
        // Quadratic ease-out: at t = 0.5 the view has already covered 0.75 of the way.
        const float eased = 1 - (1 - t) * (1 - t);
        SetPosition(scrollView.Get(), start + (end - start) * eased);
    }
    SetPosition(scrollView.Get(), end);
    if (callback) callback();
}

engine::Routine ScrollViewFocusFunctions::LerpToScrollPositionRoutine(engine::Ref<CustomScrollRect> scrollView, Vector2 target, float speed,
                                                                      std::function<void()> callback) {
    return Glide(std::move(scrollView), [target] { return target; }, speed, std::move(callback));
}

// The glide runs in the same routine rather than as a nested one, so that stopping the
// returned routine stops the movement too.
engine::Routine ScrollViewFocusFunctions::FocusAtPointRoutine(engine::Ref<CustomScrollRect> scrollView, Vector2 focusPoint, float speed,
                                                              std::function<void()> callback) {
    return Glide(
        scrollView, [scrollView, focusPoint] { return CalculateFocusedScrollPosition(scrollView.Get(), focusPoint); }, speed,
        std::move(callback));
}

engine::Routine ScrollViewFocusFunctions::FocusOnItemRoutine(engine::Ref<CustomScrollRect> scrollView, engine::Ref<engine::RectTransform> item,
                                                             float speed, std::function<void()> callback) {
    // The empty view reference makes Glide end at its first check, so the null target function is
    // not called and the callback doesn't run.
    if (!item) return Glide({}, nullptr, speed, nullptr);
    return Glide(
        scrollView,
        [scrollView, item] {
            // An item gone before the first step leaves the view where it is.
            return item ? CalculateFocusedScrollPosition(scrollView.Get(), item.Get()) : scrollView->normalizedPosition();
        },
        speed,
        std::move(callback));
}

} // namespace qv
