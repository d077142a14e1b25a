/*
 * Resizes a rectangle to its sprite's proportions, matching either the width or the height that
 * DefaultSize reports. Create and changes of the rectangle's dimensions lead to Refresh, which
 * computes one scale factor and applies it to both axes. ScreenSizeImageScaler replaces only the
 * measured size and shares the rest.
 */
#include "ui/layout/ImageScaler.h"

#include "core/scene/ScreenUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/SpriteMetrics.h"

namespace qv {

void ImageScaler::Awake() {
    engine::EnsureRectTransform(this);
    // References already set by content or by Setup take precedence; only empty ones are looked
    // up.
    if (!_image) _image = gameObject()->GetComponent<engine::Image>();
    if (!_rectTransform) _rectTransform = rectTransform();
}

void ImageScaler::Setup(engine::Image* image, ScaleType type, engine::RectTransform* rect) {
    _image = image;
    _scaleType = type;
    _rectTransform = rect ? rect : rectTransform();
}

void ImageScaler::Create() {
    if (_image && _image->sprite) Refresh();
}

// Measures the same rectangle that Refresh then resizes, so its current size is the input of the
// next fit.
engine::Vector2 ImageScaler::DefaultSize() const {
    if (!_rectTransform) return engine::Vector2(0);
    const engine::Rect r = _rectTransform->rect();
    return {r.width, r.height};
}

engine::Vector2 ScreenSizeImageScaler::DefaultSize() const { return ScreenUtils::ScreenSizeFloat(); }

void ImageScaler::OnRectTransformDimensionsChange() {
    // Refresh changes the size delta, which can raise this callback again; the flag stops that
    // from recursing.
    if (!_refreshing) Refresh();
}

void ImageScaler::Refresh() {
    if (!_image || !_rectTransform || _refreshing) return;
    const engine::Vector2 sprite = engine::GetSpriteMetrics(_image->sprite).size;
    // A sprite without size gives nothing to keep the aspect of.
    if (!(sprite.x > 0) || !(sprite.y > 0)) return;
    const engine::Vector2 size = DefaultSize();
    // One factor for both axes keeps the aspect: a 200 by 100 sprite fitted to a width of 300
    // gives k = 1.5 and a size of 300 by 150.
    const float k = _scaleType == ScaleType::Height ? size.y / sprite.y : size.x / sprite.x;
    _refreshing = true;
    _rectTransform->SetSizeDelta(sprite * k);
    _refreshing = false;
}

QV_REFLECT_ENUM(ImageScaler::ScaleType).Value("Width", ImageScaler::ScaleType::Width).Value("Height", ImageScaler::ScaleType::Height);

const engine::TypeRegistration ImageScaler::reflection = engine::TypeBuilder<ImageScaler, engine::UIBehaviour>()
                                                             .Field("_image", &ImageScaler::_image)
                                                             .Field("_scaleType", &ImageScaler::_scaleType)
                                                             .Field("_rectTransform", &ImageScaler::_rectTransform);

const engine::TypeRegistration ScreenSizeImageScaler::reflection =
    engine::TypeBuilder<ScreenSizeImageScaler, ImageScaler>();

} // namespace qv
