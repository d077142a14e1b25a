#pragma once
// Driven layout. A change marks the topmost layout group above it; the UI server rebuilds the
// marked roots once per frame (widths first, then heights), or a caller forces one now.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

} // namespace engine
