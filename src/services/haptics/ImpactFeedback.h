#pragma once
// The haptic impact kinds that settings assets name. None plays nothing.

namespace qv {

enum class ImpactFeedback {
    Light = 0,
    Medium = 1,
    Heavy = 2,
    Selection = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    None = 7
};

} // namespace qv
