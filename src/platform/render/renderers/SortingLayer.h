#pragma once
// Named sorting layers for 2D-style ordering of renderers: a renderer draws after those on
// earlier layers and, within a layer, after lower sorting orders. The list is project-wide.

#include <string>
#include <vector>

namespace engine {

struct SortingLayer {
    int id = 0;
    std::string name;

    // The project's layers in drawing order; "Default" (id 0) unless content sets others.
    static const std::vector<SortingLayer>& layers();
    // Replaces the list. A list without id 0 gets "Default" with id 0 in front, so the
    // renderers' default id always names a layer.
    static void SetLayers(std::vector<SortingLayer> layers);
    // Id of a name, 0 when unknown.
    static int NameToID(const std::string& name);
    // Name of an id, empty when unknown.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // Position of the layer in drawing order (0 for unknown ids).
    static int GetLayerValueFromID(int id);
};

} // namespace engine
