#pragma once
// A screen whose control elements reveal with their animation once per finished level rather
// than on every show.

namespace qv {

class ITweenControlElementOncePerLevel {
public:
    virtual ~ITweenControlElementOncePerLevel() = default;
    virtual bool ShouldAnimateElements() const = 0;
    virtual void SetShouldAnimateElements(bool value) = 0;
    virtual void TryShowElements() = 0;
    virtual void TryHideElements() = 0;
    virtual void SetControlElementsState(bool value) = 0;
};

} // namespace qv
