#pragma once
// A part of a screen that follows the screen's lifecycle: created once, then initialised with
// the show record and shown, and hidden, in ascending Order among its siblings.

#include "ui/IScreenComponentCreate.h"

namespace qv {

class ScreenBaseShowInfo;

class IScreenComponent : public IScreenComponentCreate {
public:
    virtual float Order() const { return 0; }
    // The record may be null: callers outside a screen have none to give.
    virtual void Initialize(const ScreenBaseShowInfo* info) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace qv
