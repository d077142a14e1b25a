#pragma once
// Driven layout. A change marks the topmost layout group above it; the UI server rebuilds the
// marked roots once per frame (widths first, then heights), or a caller forces one now.

#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class ILayoutController;
class ILayoutElement;
class RectTransform;

// The usable layout components of each object, looked up once per rebuild rather than once
// per size query.
struct LayoutComponents {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> selfControllers;
    std::vector<ILayoutController*> otherControllers;
    bool hasGroup = false;
};

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // The components of an object: from the running rebuild's cache, or looked up now into `scratch`.
    static const LayoutComponents& ComponentsOf(const GameObject* go, LayoutComponents& scratch);
};

} // namespace engine
