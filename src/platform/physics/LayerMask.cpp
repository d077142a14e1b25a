/*
 * Looks layers up by name or index in one table shared by the whole program, which starts with the
 * built-in names and which the setters change for later lookups; a mask already built keeps its
 * bits when names change.
 */
#include "platform/physics/LayerMask.h"

#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
std::array<std::string, LayerMask::Count> BuiltInNames() {
    std::array<std::string, LayerMask::Count> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, LayerMask::Count>& Names() {
    static std::array<std::string, LayerMask::Count> names = BuiltInNames();
    return names;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots such as 3 hold empty strings, so without this check an empty name would match
    // one of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // With the built-in names, Default at 0 and Water at 4 give 1 | 16 = 17; a repeated name
    // changes nothing.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) {
        Log::Error("LayerMask: layer index " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    Names()[layer] = std::move(name);
}

void LayerMask::SetLayerNames(const std::array<std::string, Count>& names) { Names() = names; }

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

} // namespace engine
