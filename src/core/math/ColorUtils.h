#pragma once
// Text and number keys of colours, for caching materials and sprites per tint.

#include <cstdint>
#include <string>

#include "platform/engine/basics/Math.h"

namespace qv {

class ColorUtils {
public:
    static int ToHashValue(float value);
    // "r_g_b_a", each channel times 255 rounded up.
    static std::string Hash(const engine::Color& color);
    // The four channel numbers written one after another and read as a number. Most colours give
    // more digits than 32 bits hold; those keep the low 32 bits of that number, and channels are
    // first held to [0, 255] so that every colour yields digits. Hash keeps them all.
    static std::uint32_t HashInt(const engine::Color& color);
};

} // namespace qv
