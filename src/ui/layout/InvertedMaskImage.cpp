/*
 * Supplies an image with an inverted stencil material and a hit area with a rectangular hole. The
 * two are independent: the material is built on first request and reused, while Raycast works from
 * rectangles and never looks at the stencil.
 */
#include "ui/layout/InvertedMaskImage.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Shader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace qv {

namespace {
// The engine's stencil comparison code for not-equal.
constexpr int kStencilNotEqual = 6;
} // namespace

int InvertedMaskImage::StencilComp() {
    static const int id = engine::Shader::PropertyToID("_StencilComp");
    return id;
}

std::shared_ptr<engine::Material> InvertedMaskImage::MaterialForRendering() {
    if (!_mat) {
        _mat = std::make_shared<engine::Material>(engine::Material());
        _mat->SetFloat(StencilComp(), static_cast<float>(kStencilNotEqual));
    }
    return _mat;
}

bool InvertedMaskImage::Raycast(engine::Vector2 screenPoint, const engine::ICanvasCamera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    if (!_maskTransform) return engine::Image::Raycast(screenPoint, eventCamera);
    // With a mask set, a hit must lie inside the own rectangle and outside the mask's: for a span
    // of 0 to 100 with a mask from 40 to 60, 20 hits and 50 does not.
    return engine::RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera) &&
           !engine::RectTransformUtility::RectangleContainsScreenPoint(_maskTransform.Get(), screenPoint, eventCamera);
}

const engine::TypeRegistration InvertedMaskImage::reflection =
    engine::TypeBuilder<InvertedMaskImage, engine::Image>().Field("_maskTransform", &InvertedMaskImage::_maskTransform);

} // namespace qv
