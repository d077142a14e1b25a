/*
 * Resizes the rect to the texture pixels its UV rectangle covers, or leaves it alone when the
 * texture has no size.
 */
#include "platform/ui/graphics/RawImage.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize() {
    const Vector2 size = GetTextureSize(texture);
    RectTransform* rt = rectTransform();
    if (!rt || size.x <= 0 || size.y <= 0) return;
    // A 256x128 texture with a UV rectangle 0.5 wide and 1 high gives 128x128.
    const Vector2 native(std::round(size.x * uvRect.width), std::round(size.y * uvRect.height));
    rt->SetLayout(rt->anchorMin(), rt->anchorMin(), rt->anchoredPosition(), native);
}

} // namespace engine
