/*
 * Keeps one process-wide list of layers, where position is drawing order, and answers lookups by
 * searching from the front, so the first match wins. SetLayers replaces the contents in place, and
 * references from layers() then see the new list.
 */
#include "platform/render/renderers/SortingLayer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<SortingLayer>& List() {
    static std::vector<SortingLayer> list{{0, "Default"}};
    return list;
}
} // namespace

const std::vector<SortingLayer>& SortingLayer::layers() { return List(); }

void SortingLayer::SetLayers(std::vector<SortingLayer> layers) {
    if (std::none_of(layers.begin(), layers.end(), [](const SortingLayer& l) { return l.id == 0; }))
        layers.insert(layers.begin(), SortingLayer{0, "Default"});
    List() = std::move(layers);
}

int SortingLayer::NameToID(const std::string& name) {
    for (const auto& l : List())
        if (l.name == name) return l.id;
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& l : List())
        if (l.id == id) return l.name;
    return {};
}

bool SortingLayer::IsValid(int id) {
    return std::any_of(List().begin(), List().end(), [id](const SortingLayer& l) { return l.id == id; });
}

// Order comes from position, not id: with ids 0, 7, 3, id 3 gives 2. The first layer also gives 0,
// so IsValid is what tells an unknown id apart.
int SortingLayer::GetLayerValueFromID(int id) {
    const auto& list = List();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return static_cast<int>(i);
    return 0;
}

} // namespace engine
