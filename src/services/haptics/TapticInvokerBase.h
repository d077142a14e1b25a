#pragma once
// What the haptics manager asks of a platform's vibration: whether it can play, a named impact,
// and a custom one-shot.

#include "services/haptics/ImpactFeedback.h"

namespace qv {

class TapticInvokerBase {
public:
    virtual ~TapticInvokerBase() = default;
    virtual bool IsSupported() const = 0;
    virtual void Impact(ImpactFeedback feedback) = 0;
    // A one-shot of `frequency` milliseconds at `amplitude`, both cut to whole numbers.
    virtual void CustomImpact(float amplitude, float frequency) = 0;
};

// For platforms without haptics: never supported, plays nothing.
class DummyTapticInvoker : public TapticInvokerBase {
public:
    bool IsSupported() const override { return false; }
    void Impact(ImpactFeedback) override {}
    void CustomImpact(float, float) override {}
};

} // namespace qv
