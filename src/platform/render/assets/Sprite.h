#pragma once
// A rectangle of a texture drawn as a picture (UI images, sprite renderers), with its pivot
// and how many pixels make one world unit.

#include <memory>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/render/assets/Texture2D.h"

namespace engine {

class Sprite : public Object {
public:
    // A rect of zero size stands for the whole texture. The pivot is normalised (0.5 = centre).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    // Pixels kept unstretched at each edge when drawn sliced: left, bottom, right, top.
    Vector4 border{0};

    // Pixels of the rect (of the whole texture when the rect is empty).
    Vector2 PixelSize() const;

    // Size in world units (0 when pixelsPerUnit is not positive).
    Vector2 WorldSize() const;
    // Texture coordinates of the rect's corners (min, max); the whole unit square without a texture.
    Rect TextureRect() const;
};

} // namespace engine
