#pragma once
// Assign-if-changed, returning whether the value changed: UI components mark themselves dirty
// only on a real change.

#include "platform/engine/basics/Math.h"

namespace qv {

class CustomSetPropertyUtility {
public:
    // Unchanged when every channel is approximately equal (floating noise is no change).
    static bool SetColor(engine::Color& currentValue, const engine::Color& newValue) {
        if (engine::math::Approximately(currentValue.r, newValue.r) &&
            engine::math::Approximately(currentValue.g, newValue.g) &&
            engine::math::Approximately(currentValue.b, newValue.b) &&
            engine::math::Approximately(currentValue.a, newValue.a))
            return false;
        currentValue = newValue;
        return true;
    }

    template <typename T> static bool SetStruct(T& currentValue, const T& newValue) {
        if (currentValue == newValue) return false;
        currentValue = newValue;
        return true;
    }

    // For handles (raw, shared or engine pointers): unchanged when both point at the same target
    // or both are empty.
    template <typename P> static bool SetClass(P& currentValue, const P& newValue) {
        if (currentValue == newValue) return false;
        currentValue = newValue;
        return true;
    }
};

} // namespace qv
