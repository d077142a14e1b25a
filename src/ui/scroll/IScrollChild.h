#pragma once
// A cell of a scrolling list that can be focused: the one nearest the view's position is.

namespace engine {
class RectTransform;
}

namespace qv {

class IScrollChild {
public:
    virtual ~IScrollChild() = default;
    virtual engine::RectTransform* Rect() const = 0;
    virtual void ScrollFocus() = 0;
    virtual void ScrollUnFocus() = 0;
};

} // namespace qv
