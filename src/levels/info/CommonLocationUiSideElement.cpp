/*
 * Fills the pictures and the level number at the ends of the location strip. Both image elements
 * go through one helper, so a picture behaves the same whichever base class its component has,
 * while the number element ignores the location and refreshes its text instead.
 */
#include "levels/info/CommonLocationUiSideElement.h"

#include "levels/catalogue/CommonLocationInfo.h"
#include "levels/info/LevelNumberUiElement.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"

namespace qv {

namespace {

// A null info clears the sprite, so the picture of an earlier location does not linger.
// SetAllDirty comes after the assignment so that the image is rebuilt with the new sprite.
void ShowLocationSprite(engine::Image* image, CommonLocationInfo* info) {
    if (!image) return;
    image->sprite = info ? info->LocationSprite : nullptr;
    image->SetAllDirty();
}

} // namespace

// A rect set in the content wins. Otherwise the element's own transform is taken, and Rect() stays
// null if that is not a RectTransform.
void CommonLocationUiSideElement::Awake() {
    if (!_rect) _rect = dynamic_cast<engine::RectTransform*>(transform());
}

void CommonLocationImageUiElement::Initialize(CommonLocationInfo* info) { ShowLocationSprite(_locationImage.Get(), info); }

// Activates the object before refreshing, so a number left inactive in the content still appears.
void CommonLocationUiSideLevelNumber::Initialize(CommonLocationInfo*) {
    if (LevelNumberUiElementBase* number = _uiLevelNumber.Get()) {
        number->gameObject()->SetActive(true);
        number->Refresh();
    }
}

void LocationImageUiElement::Initialize(CommonLocationInfo* info) { ShowLocationSprite(_locationImage.Get(), info); }

const engine::TypeRegistration CommonLocationUiSideElement::reflection =
    engine::TypeBuilder<CommonLocationUiSideElement, engine::Behaviour>().Field("_rect", &CommonLocationUiSideElement::_rect);
const engine::TypeRegistration CommonLocationImageUiElement::reflection =
    engine::TypeBuilder<CommonLocationImageUiElement, CommonLocationUiSideElement>().Field(
        "_locationImage", &CommonLocationImageUiElement::_locationImage);
const engine::TypeRegistration CommonLocationUiSideLevelNumber::reflection =
    engine::TypeBuilder<CommonLocationUiSideLevelNumber, CommonLocationUiSideElement>().Field(
        "_uiLevelNumber", &CommonLocationUiSideLevelNumber::_uiLevelNumber);
const engine::TypeRegistration LocationImageUiElement::reflection =
    engine::TypeBuilder<LocationImageUiElement, engine::Behaviour>().Field("_locationImage",
                                                                          &LocationImageUiElement::_locationImage);

} // namespace qv
