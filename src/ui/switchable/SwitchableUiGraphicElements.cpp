/*
 * Applies an on or off state to an image, a text or a canvas group by picking one of two authored
 * values for each property. For images and texts a bit mask selects which properties are touched,
 * so the others keep whatever they had. SetActivity keeps no record of the state, so repeating a
 * call writes the same values again. Each OnValidate looks for the target on the element's own
 * object when none was authored, and SetActivity does nothing while the target is empty.
 */
#include "ui/switchable/SwitchableUiGraphicElements.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/render/assets/Sprite.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "ui/TextUniversal.h"

namespace qv {

// The bits are independent. With _type 5 (Color 1 + RaycastTarget 4), switching off writes
// _disableColor and stops the image being a pointer target, while its sprite stays.
void SwitchableUiImageElement::SetActivity(bool isActive) {
    if (!_image) return;
    engine::Image* image = _image.Get();
    if (_type & Color) image->color = isActive ? _enableColor : _disableColor;
    if (_type & Sprite) image->sprite = isActive ? _enableSprite : _disableSprite;
    if (_type & RaycastTarget) image->raycastTarget = isActive;
    // A new sprite can change the image's preferred size, so layout is marked for a rebuild once
    // the sprite is in place. Colour and pointer target do not affect size and skip this.
    if (_type & Sprite) image->SetLayoutDirty();
}

// Fills only an empty reference, so an image authored on another object is kept.
void SwitchableUiImageElement::OnValidate() {
    if (!_image) _image = GetComponent<engine::Image>();
}

void SwitchableUiTextElement::SetActivity(bool isActive) {
    if (!_textUniversal) return;
    TextUniversal* text = _textUniversal.Get();
    if (_type & Color) text->SetColor(isActive ? _enableColor : _disableColor);
    if (_type & Text) text->SetText(isActive ? _enableText : _disableText, true);
    // Inverted on purpose of the state: the line is drawn through the text when the element is off
    // and removed when it is on.
    if (_type & StrikeThrough) text->SetStrikeThrough(!isActive);
}

void SwitchableUiTextElement::OnValidate() {
    if (!_textUniversal) _textUniversal = GetComponent<TextUniversal>();
}

void SwitchableUiCanvasGroupElement::SetActivity(bool isActive) {
    if (_canvasGroup) _canvasGroup->alpha = isActive ? _enabledAlpha : _disabledAlpha;
}

void SwitchableUiCanvasGroupElement::OnValidate() {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
}

// _type is registered as a plain int, which lets the authored value hold a combination of flags
// such as 3 for colour and sprite.
const engine::TypeRegistration SwitchableUiImageElement::reflection =
    engine::TypeBuilder<SwitchableUiImageElement, SwitchableUiElementBase>()
        .Field("_image", &SwitchableUiImageElement::_image)
        .Field("_type", &SwitchableUiImageElement::_type)
        .Field("_enableColor", &SwitchableUiImageElement::_enableColor)
        .Field("_disableColor", &SwitchableUiImageElement::_disableColor)
        .Field("_enableSprite", &SwitchableUiImageElement::_enableSprite)
        .Field("_disableSprite", &SwitchableUiImageElement::_disableSprite);

const engine::TypeRegistration SwitchableUiTextElement::reflection =
    engine::TypeBuilder<SwitchableUiTextElement, SwitchableUiElementBase>()
        .Field("_textUniversal", &SwitchableUiTextElement::_textUniversal)
        .Field("_type", &SwitchableUiTextElement::_type)
        .Field("_enableColor", &SwitchableUiTextElement::_enableColor)
        .Field("_disableColor", &SwitchableUiTextElement::_disableColor)
        .Field("_enableText", &SwitchableUiTextElement::_enableText)
        .Field("_disableText", &SwitchableUiTextElement::_disableText);

const engine::TypeRegistration SwitchableUiCanvasGroupElement::reflection =
    engine::TypeBuilder<SwitchableUiCanvasGroupElement, SwitchableUiElementBase>()
        .Field("_canvasGroup", &SwitchableUiCanvasGroupElement::_canvasGroup)
        .Field("_enabledAlpha", &SwitchableUiCanvasGroupElement::_enabledAlpha)
        .Field("_disabledAlpha", &SwitchableUiCanvasGroupElement::_disabledAlpha);

} // namespace qv
