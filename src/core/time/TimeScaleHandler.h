#pragma once
// A component that reacts when the time manager stops time (scale 0) and when it brings it back
// (scale 1): derived handlers switch what must not move while time stands still.

#include "platform/engine/objects/Component.h"

namespace qv {

class TimeScaleHandler : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    virtual void DefaultTimeScaleSet();
    virtual void ZeroTimeScaleSet();
    virtual void SwitchActivity(bool isActive) { (void)isActive; }

    bool WasZero() const { return _wasZero; }

private:
    bool _wasZero = false;
};

} // namespace qv
