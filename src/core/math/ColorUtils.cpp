/*
 * Builds cache keys from a colour: each channel is multiplied by 255 and rounded up to an integer,
 * then the four numbers, in r, g, b, a order, are joined as text or read as one decimal number cut
 * to 32 bits.
 */
#include "core/math/ColorUtils.h"

#include <algorithm>
#include <array>

#include "core/math/MathUtils.h"

namespace qv {

int ColorUtils::ToHashValue(float value) { return MathUtils::RoundToInt(value, ValueRoundType::RoundUp); }

namespace {
std::array<int, 4> Channels(const engine::Color& color) {
    return {ColorUtils::ToHashValue(color.r * 255.0f), ColorUtils::ToHashValue(color.g * 255.0f),
            ColorUtils::ToHashValue(color.b * 255.0f), ColorUtils::ToHashValue(color.a * 255.0f)};
}
} // namespace

std::string ColorUtils::Hash(const engine::Color& color) {
    const auto c = Channels(color);
    return std::to_string(c[0]) + "_" + std::to_string(c[1]) + "_" + std::to_string(c[2]) + "_" + std::to_string(c[3]);
}

std::uint32_t ColorUtils::HashInt(const engine::Color& color) {
    std::string digits;
    for (int channel : Channels(color)) digits += std::to_string(std::clamp(channel, 0, 255));
    // At most 12 digits, which a 64-bit number holds.
    const std::uint64_t number = std::stoull(digits);
    // White gives the number 255255255255, whose low 32 bits are 1852184791.
    return static_cast<std::uint32_t>(number & 0xffffffffull);
}

} // namespace qv
