#pragma once
// A timed pattern of haptic impacts (an asset): each element plays its impact once the pattern
// has run for its time, counted in real or in game time. Where a play has got to is the play's
// own, so one asset may play several times at once.

#include <vector>

#include "platform/assets/Asset.h"
#include "services/haptics/ImpactFeedback.h"

namespace qv {

struct ComplexTapticElement {
    // Seconds from the pattern's start (in the pattern editor, a share 0..1 of its total time).
    float Time = 0;
    ImpactFeedback Impact = ImpactFeedback::None;

    void CopyValues(const ComplexTapticElement& other) {
        Time = other.Time;
        Impact = other.Impact;
    }
};

class ComplexTapticInfo : public engine::ScriptableObject {
public:
    bool IsUnscaled = true;
    std::vector<ComplexTapticElement> Elements;
};

} // namespace qv
