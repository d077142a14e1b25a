/*
 * Derives an image's sizes from its active sprite and the canvas. Native and preferred sizes are
 * sprite pixels divided by pixelsPerUnit, while GetDrawingRect starts from the laid-out rect, fits
 * it to the sprite's shape and then cuts it by the fill amount. Only SetNativeSize changes the
 * layout.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 pixels measure 32
// units. The result is above zero, so callers can divide by it.
float Image::pixelsPerUnit() const {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    float reference = 100;
    if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
    const float ppu = (reference > 0 ? m.pixelsPerUnit / reference : 1.f) * pixelsPerUnitMultiplier;
    return ppu > 0 ? ppu : 1.f;
}

void Image::SetNativeSize() {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    RectTransform* rt = rectTransform();
    if (!rt || m.size.x <= 0 || m.size.y <= 0) return;
    const float ppu = pixelsPerUnit();
    // Giving both anchors the same value removes stretching, which makes the size delta the size
    // itself.
    rt->SetLayout(rt->anchorMin(), rt->anchorMin(), rt->anchoredPosition(), m.size / ppu);
    SetAllDirty();
}

float Image::PreferredWidth() const {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    if (!activeSprite()) return 0;
    // The centre can shrink to nothing, so only the left and right borders count.
    if (type == Type::Sliced || type == Type::Tiled) return (m.border.x + m.border.z) / pixelsPerUnit();
    return m.size.x / pixelsPerUnit();
}

float Image::PreferredHeight() const {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    if (!activeSprite()) return 0;
    if (type == Type::Sliced || type == Type::Tiled) return (m.border.y + m.border.w) / pixelsPerUnit();
    return m.size.y / pixelsPerUnit();
}

Rect Image::GetDrawingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    if (preserveAspect && (type == Type::Simple || type == Type::Filled) && m.size.x > 0 && m.size.y > 0 && r.width > 0 &&
        r.height > 0) {
        const float spriteRatio = m.size.x / m.size.y;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = rt->pivot();
        // The spare space is shared out by the pivot: a 2:1 sprite in a 100 by 100 rect gets
        // height 50 and, with pivot.y 0.5, moves up by 25.
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    // Cutting after the aspect fit makes the amount a share of the fitted picture, not of the
    // whole rect.
    if (type == Type::Filled && (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
        const float amount = FillAmountClamped();
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * amount;
            if (fillOrigin == 1) r.x += r.width - w;
            r.width = w;
        } else {
            const float h = r.height * amount;
            if (fillOrigin == 1) r.y += r.height - h;
            r.height = h;
        }
    }
    return r;
}

} // namespace engine
