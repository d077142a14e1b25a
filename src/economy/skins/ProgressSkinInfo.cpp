/*
 * Applies one skin type's text, illustration and switchable to the interface, and registers the
 * record's fields.
 */
#include "economy/skins/ProgressSkinInfo.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "ui/ImageUniversal.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"

namespace qv {

void ProgressSkinInfo::ApplyData(const std::string& type, TextUniversal* text, ImageUniversal* image) const {
    // Returns before the switchable is touched, so an entry without a type leaves it as it was,
    // not off.
    if (Type.empty()) return;
    const bool matches = Type == type;
    // A mismatch clears nothing: over a list, the last matching entry wins, and without a match
    // the old text and image stay.
    if (matches) {
        if (text) text->SetText(Text, true);
        if (image) image->SetAsset(IllustrationSprite);
    }
    if (SwitchableUiElementBase* switchable = Switchable.Get()) switchable->SwitchActivity(matches);
}

QV_REFLECT_RECORD(CustomTermsAsset<engine::Sprite>)
    .Field("Key", &CustomTermsAsset<engine::Sprite>::Key)
    .Field("Asset", &CustomTermsAsset<engine::Sprite>::Asset);
QV_REFLECT_RECORD(ProgressSkinInfo)
    .Field("Type", &ProgressSkinInfo::Type)
    .Field("Text", &ProgressSkinInfo::Text)
    .Field("IllustrationSprite", &ProgressSkinInfo::IllustrationSprite)
    .Field("Switchable", &ProgressSkinInfo::Switchable);

} // namespace qv
