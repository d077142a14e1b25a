#include "services/ads/BannerShowInfo.h"

namespace qv {

engine::Rect BannerShowInfo::ResizeRect(engine::Rect rect, float direction) const {
    float sign = 0;
    if (HeightLocation == CommonBannerHeightLocation::Bottom) sign = -1;
    else if (HeightLocation == CommonBannerHeightLocation::Top) sign = 1;
    rect.y += Height * sign * direction;
    rect.height += Height * direction;
    return rect;
}

} // namespace qv
