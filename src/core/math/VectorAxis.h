#pragma once
// Flags naming vector components, for helpers that read, mask or compare only some axes.

#include <cstdint>

namespace qv {

enum class VectorAxis : int { None = 0, X = 1, Y = 2, Z = 4, All = -1 };

constexpr VectorAxis operator|(VectorAxis a, VectorAxis b) {
    return static_cast<VectorAxis>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr VectorAxis operator&(VectorAxis a, VectorAxis b) {
    return static_cast<VectorAxis>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr VectorAxis& operator|=(VectorAxis& a, VectorAxis b) { return a = a | b; }

// True when every bit of `flag` is set in `mask` (All names every axis).
constexpr bool HasAxis(VectorAxis mask, VectorAxis flag) { return (mask & flag) == flag; }

} // namespace qv
