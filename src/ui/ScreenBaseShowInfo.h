#pragma once
// The record a screen is shown with; screens that need more derive from it.

namespace qv {

class ScreenBaseShowInfo {
public:
    virtual ~ScreenBaseShowInfo() = default;
    // False: the screen appears at once, without its show animation.
    bool ShouldShowWithAnimation = true;
};

} // namespace qv
