#pragma once
// The base of screens and popups: created once, then initialised with a show record, shown
// and hidden. Only the hooks that screen parts call are here; the screens code completes it.

#include "platform/engine/Component.h"

namespace qv {

class ScreenBaseShowInfo;

class CanvasVisualBase : public engine::Behaviour {
public:
    virtual void Create() {}
    virtual void Initialize(const ScreenBaseShowInfo* data) {}
    virtual void Show() { _isActive = true; }
    // The hide hook; empty in the base.
    virtual void Hide() {}

    bool IsActive() const { return _isActive; }

protected:
    bool _isActive = false;
};

} // namespace qv
