/*
 * Supplies the normalising step used for drag directions and a readable text form of a drag
 * record.
 */
#include "gameplay/input/NewInputInfo.h"

#include <cmath>
#include <sstream>

namespace qv {

namespace {
std::string VectorText(engine::Vector2 v) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << "(" << v.x << ", " << v.y << ")";
    return out.str();
}
} // namespace

engine::Vector2 NewInputInfo::Unit(engine::Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Written as a negated comparison so that a NaN length also gives zero. A vector (3, 4) has
    // length 5 and becomes (0.6, 0.8).
    if (!(length > 0.00001f)) return {0, 0};
    return v / length;
}

std::string NewInputInfo::ToString() const {
    std::ostringstream out;
    out << "FrameDelta:" << VectorText(FrameDelta) << " RealDelta:" << VectorText(RealDelta)
        << " Direction:" << VectorText(Direction) << "\n"
        << "Magnitude:" << Magnitude << " MousePosition:" << VectorText(MousePosition)
        << " FullOffset:" << VectorText(FullOffset);
    return out.str();
}

} // namespace qv
