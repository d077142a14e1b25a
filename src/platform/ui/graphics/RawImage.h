#pragma once
// A texture drawn in a rect through a UV rectangle (render targets, photos, generated images).

#include <memory>

#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/SpriteMetrics.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    // Sizes the rect to the texture pixels covered by the UV rectangle.
    void SetNativeSize();
};

} // namespace engine
