#pragma once
// Mesh effects that set a graphic off from what lies behind it. A shadow draws a copy of the
// graphic's triangles behind it, moved by `effectDistance` canvas units and coloured
// `effectColor`; an outline draws four such copies, one towards each diagonal, so a text gets
// a rim all round. With `useGraphicAlpha` a copy keeps the transparency of the vertex it was
// made from (a fading text fades its shadow too).

#include "platform/ui/graphics/BaseMeshEffect.h"

namespace engine {

class Shadow : public BaseMeshEffect {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void ModifyMesh(UiMesh& mesh) const override;

    // The largest distance a copy is moved on either axis, in canvas units.
    static constexpr float MaxEffectDistance = 600.f;

protected:
    // The distance as drawn: finite and within the largest one.
    Vector2 ClampedDistance() const;
    // Puts copies of the mesh behind it, one per offset, in the order given.
    void AddCopiesBehind(UiMesh& mesh, const Vector2* offsets, int count) const;
};

class Outline : public Shadow {
public:
    void ModifyMesh(UiMesh& mesh) const override;
};

} // namespace engine
