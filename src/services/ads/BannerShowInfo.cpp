/*
 * Turns the banner's location and height into signed offsets for laying out UI around it.
 */
#include "services/ads/BannerShowInfo.h"

#include "platform/render/Screen.h"

namespace qv {

float BannerShowInfo::Sign() const {
    if (HeightLocation == CommonBannerHeightLocation::Bottom) return -1;
    if (HeightLocation == CommonBannerHeightLocation::Top) return 1;
    return 0;
}

float BannerShowInfo::AnchoredYPosition() const { return Sign() * static_cast<float>(engine::Screen::height()) * 0.5f; }

engine::Rect BannerShowInfo::ResizeRect(engine::Rect rect, float direction) const {
    const float sign = Sign();
    // With a bottom banner 100 high and direction 1, y 0 and height 500 become -100 and 600;
    // direction -1 reverses it.
    rect.y += Height * sign * direction;
    rect.height += Height * direction;
    return rect;
}

} // namespace qv
