#pragma once
// Base of every UI component: a behaviour that hears about its rect changing size, its object
// moving in the hierarchy, and the canvas or canvas group above it changing.

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Behaviour {
public:
    bool IsActive() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const;

    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
};

} // namespace engine
