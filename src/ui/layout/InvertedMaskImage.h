#pragma once
// An image drawn only outside the stencil mask (its material compares not-equal), with a hole
// in its hit area over a given rectangle, so presses there reach what lies behind.

#include "platform/ui/RectTransform.h"
#include <memory>

#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Image.h"

namespace engine {
class Material;
class RectTransform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class InvertedMaskImage : public engine::Image {
public:
    // The engine's identifier of the shader value "_StencilComp".
    static int StencilComp();
    // The drawing material: a copy of the standard one with the stencil test inverted, made once.
    std::shared_ptr<engine::Material> MaterialForRendering();
    bool Raycast(engine::Vector2 screenPoint, const engine::ICanvasCamera* eventCamera) const override;
    void SetMaskTransform(engine::RectTransform* mask) { _maskTransform = mask; }

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::RectTransform> _maskTransform;
    std::shared_ptr<engine::Material> _mat;
};

} // namespace qv
