#pragma once
// A custom hit test: a component on a graphic's object or above it that can refuse a hit
// (canvas groups, masks, or game code for odd shapes).

#include "platform/engine/basics/Math.h"

namespace engine {

class ICanvasCamera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) const = 0;
};

} // namespace engine
