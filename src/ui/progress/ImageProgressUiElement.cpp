/*
 * Turns each reported progress into an image's fill amount; with no image assigned, a report does
 * nothing.
 */
#include "ui/progress/ImageProgressUiElement.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace qv {

void ImageProgressUiElement::ApplyProgress(float progress) {
    if (_progressImage) _progressImage->SetFillAmount(progress);
}

// The registration below names this type as its parent.
QV_REFLECT_TYPE(ProgressUiElementBase, engine::Behaviour);

const engine::TypeRegistration ImageProgressUiElement::reflection =
    engine::TypeBuilder<ImageProgressUiElement, ProgressUiElementBase>().Field("_progressImage",
                                                                           &ImageProgressUiElement::_progressImage);

} // namespace qv
