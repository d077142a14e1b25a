#pragma once
// A haptic impact repeated every Delay seconds of game time.

#include "services/haptics/ImpactFeedback.h"

namespace qv {

struct LoopImpactInfo {
    qv::ImpactFeedback ImpactFeedback = qv::ImpactFeedback::None;
    float Delay = 0;
};

} // namespace qv
