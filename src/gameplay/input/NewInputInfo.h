#pragma once
// One pass of a tracked drag: where the finger is, how it moved since the smoothed position,
// and how far it is from where it went down.

#include <string>

#include "platform/engine/basics/Math.h"

namespace qv {

struct NewInputInfo {
    engine::Vector2 MousePosition{0};
    engine::Vector2 FrameDelta{0};  // unit vector of RealDelta
    engine::Vector2 RealDelta{0};   // pointer position minus the smoothed position before the pass
    engine::Vector2 Direction{0};   // unit vector of FullOffset
    engine::Vector2 FullOffset{0};  // pointer position minus the press position
    float Magnitude = 0;            // length of FullOffset

    // (0, 0) for a vector of length at most 0.00001.
    static engine::Vector2 Unit(engine::Vector2 v);
    std::string ToString() const;
};

} // namespace qv
