#pragma once
// The 32 object layers by name and index, and masks built from names. The names are a
// project setting: the content loader fills them from the build settings at start-up.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerMask {
    static constexpr int Count = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && (value & (1 << (layer % Count))) != 0; }

    // The index of a named layer, -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer index, empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    // The mask with every named layer; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    template <typename... N> static int GetMask(N&&... names) { return GetMask({std::string_view(names)...}); }

    static void SetLayerName(int layer, std::string name);
    static void SetLayerNames(const std::array<std::string, Count>& names);
    // Back to the built-in names (Default, TransparentFX, Ignore Raycast, Water, UI).
    static void ResetLayerNames();
};

} // namespace engine
