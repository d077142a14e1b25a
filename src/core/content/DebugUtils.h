#pragma once
// Scene-view drawing aids. There is no scene view in the built game, so every call does nothing;
// callers keep them so debugging builds of an editor can draw.

#include "platform/engine/basics/Math.h"

namespace engine {
class Transform;
struct Bounds;
} // namespace engine

namespace qv {

class DebugUtils {
public:
    static void DrawGizmos(const engine::Bounds&, const engine::Color&) {}
    static void DrawPoint(engine::Vector3, const engine::Color&, float = 0, float = 1) {}
    static void DrawRuntimeSphere(engine::Vector3, float, const engine::Color&, float = 0) {}
    static void DrawWireCapsule(engine::Vector3, engine::Vector3, float) {}
    static void DrawWireSphere(const engine::Transform*, float, const engine::Color&) {}
};

} // namespace qv
