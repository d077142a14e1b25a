/*
 * Writes stored values back into an image or a transform, and registers the records' fields for
 * reflection. A record whose target is not set does nothing.
 */
#include "ui/switchable/ResetableElements.h"

#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Image.h"

namespace qv {

// The colour comes from the field, not from the image's earlier look: left at its default, Reset
// paints the image white.
void ImageColorResetableElement::Reset() {
    if (_image) _image->color = _color;
}

void ScaleResetableElement::Reset() {
    if (_transform) _transform->SetLocalScale(_scale);
}

QV_REFLECT_RECORD(ResetableElementBase);
QV_REFLECT_TYPE(ColorResetableElement, ResetableElementBase).Field("_color", &ColorResetableElement::_color);
QV_REFLECT_TYPE(ImageColorResetableElement, ColorResetableElement).Field("_image", &ImageColorResetableElement::_image);
QV_REFLECT_TYPE(ScaleResetableElement, ResetableElementBase)
    .Field("_scale", &ScaleResetableElement::_scale)
    .Field("_transform", &ScaleResetableElement::_transform);

} // namespace qv
