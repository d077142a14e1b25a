#pragma once
// Copies of a quaternion with one raw component replaced (no normalisation), for code that
// animates a single component.

#include "platform/engine/basics/Math.h"

namespace qv {

class QuaternionUtils {
public:
    static engine::Quaternion SetX(engine::Quaternion source, float value) { source.x = value; return source; }
    static engine::Quaternion SetY(engine::Quaternion source, float value) { source.y = value; return source; }
    static engine::Quaternion SetZ(engine::Quaternion source, float value) { source.z = value; return source; }
    static engine::Quaternion SetW(engine::Quaternion source, float value) { source.w = value; return source; }
};

} // namespace qv
