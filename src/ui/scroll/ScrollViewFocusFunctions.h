#pragma once
// Position arithmetic of scroll focus (all positions in the view's normalised scroll space
// unless stated) and the routines that glide a view to a position, a point or an item.

#include <functional>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
class RectTransform;
}

namespace qv {

class CustomScrollRect;

class ScrollViewFocusFunctions {
public:
    // The item's centre measured from the content's lower-left corner, in content units.
    static engine::Vector2 CalculateScrollPosition(CustomScrollRect* scrollView, engine::RectTransform* item);
    // The normalised position that centres the point in the content's parent.
    static engine::Vector2 CalculateFocusedScrollPosition(CustomScrollRect* scrollView, engine::Vector2 focusPoint);
    static engine::Vector2 CalculateFocusedScrollPosition(CustomScrollRect* scrollView, engine::RectTransform* item);
    static void FocusAtPoint(CustomScrollRect* scrollView, engine::Vector2 focusPoint);
    static void FocusOnItem(CustomScrollRect* scrollView, engine::RectTransform* item);

    // Unstarted routines; they end early, without the callback, when the view is destroyed.
    static engine::Routine LerpToScrollPositionRoutine(engine::Ref<CustomScrollRect> scrollView, engine::Vector2 target, float speed,
                                                       std::function<void()> callback);
    static engine::Routine FocusAtPointRoutine(engine::Ref<CustomScrollRect> scrollView, engine::Vector2 focusPoint, float speed,
                                               std::function<void()> callback);
    static engine::Routine FocusOnItemRoutine(engine::Ref<CustomScrollRect> scrollView, engine::Ref<engine::RectTransform> item,
                                              float speed, std::function<void()> callback);

    static void SetPosition(CustomScrollRect* scrollView, engine::Vector2 position);

private:
    // The target is computed in the routine's first step.
    static engine::Routine Glide(engine::Ref<CustomScrollRect> scrollView, std::function<engine::Vector2()> target, float speed,
                                 std::function<void()> callback);
};

} // namespace qv
