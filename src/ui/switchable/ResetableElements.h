#pragma once
// Records that put an element back to its authored look: an image's colour or a transform's
// scale.

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Image;
class Transform;
} // namespace engine

namespace qv {

class ResetableElementBase {
public:
    virtual ~ResetableElementBase() = default;
    virtual void Reset() = 0;
};

class ColorResetableElement : public ResetableElementBase {
public:
    engine::Color _color = engine::Color::White();
};

class ImageColorResetableElement : public ColorResetableElement {
public:
    void Reset() override;
    engine::Ref<engine::Image> _image;
};

class ScaleResetableElement : public ResetableElementBase {
public:
    void Reset() override;
    engine::Vector3 _scale{1, 1, 1};
    engine::Ref<engine::Transform> _transform;
};

} // namespace qv
