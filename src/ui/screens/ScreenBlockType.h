#pragma once
// The UI block flags of the screens manager. Each flag belongs to one kind of owner; the
// blocker popup stays up while any of them is set.

#include <cstdint>

namespace qv {

enum class ScreenBlockType : std::int32_t {
    None = 0,
    Default = 1,
    Custom1 = 2,
    Custom2 = 4,
    Custom3 = 8,
    CMP = 16,
    Ad = 32,
    Transition = 64,
};

constexpr ScreenBlockType operator|(ScreenBlockType a, ScreenBlockType b) {
    return static_cast<ScreenBlockType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ScreenBlockType operator&(ScreenBlockType a, ScreenBlockType b) {
    return static_cast<ScreenBlockType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr ScreenBlockType operator~(ScreenBlockType a) { return static_cast<ScreenBlockType>(~static_cast<std::int32_t>(a)); }
constexpr bool HasAny(ScreenBlockType set, ScreenBlockType flags) { return (set & flags) != ScreenBlockType::None; }

} // namespace qv
