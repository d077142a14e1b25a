#pragma once
// A component that changes the triangles of the graphic on its object after the graphic
// filled them, before they are drawn (a shadow, an outline). Several effects on one object
// apply in component order, each to what the one before it made.

#include "platform/ui/UIBehaviour.h"
#include "platform/ui/graphics/UiMesh.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public UIBehaviour {
public:
    // The graphic on the same object, or null.
    Graphic* graphic() const;
    virtual void ModifyMesh(UiMesh& mesh) const = 0;

    // Runs the enabled effects on the graphic's object over its mesh.
    static void ApplyAll(const Graphic& graphic, UiMesh& mesh);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
