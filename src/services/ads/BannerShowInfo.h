#pragma once
// The advertising banner's state as the UI reads it: whether one is shown, where, how tall.
// The advertising manager keeps one record and updates it in place.

#include "platform/engine/basics/Math.h"

namespace qv {

enum class CommonBannerHeightLocation { Bottom = 0, Center = 1, Top = 2 };

struct BannerShowInfo {
    bool IsActive = false;
    CommonBannerHeightLocation HeightLocation = CommonBannerHeightLocation::Bottom;
    // Screen pixels.
    float Height = 0;
    engine::Color Color{0, 0, 0, 1};

    // +1 at the top, 0 in the centre, -1 at the bottom.
    float Sign() const;
    float SignedHeight() const { return Height * Sign(); }
    // The banner's edge from the screen's centre, in pixels of the current screen.
    float AnchoredYPosition() const;

    // The rectangle with y moved by Height x Sign x direction and its height grown by
    // Height x direction; Sign is -1 at the bottom, 0 in the centre, +1 at the top.
    engine::Rect ResizeRect(engine::Rect rect, float direction) const;
};

} // namespace qv
