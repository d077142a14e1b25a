#pragma once
// What a progress-skin bar or popup shows for one skin type: a text (a localisation term), an
// illustration (a sprite or a term naming one) and a switchable turned on for that type only.

#include <string>

#include "platform/engine/objects/Object.h"
#include "ui/CustomTermsAsset.h"

namespace engine {
class Sprite;
}

namespace qv {

class ImageUniversal;
class SwitchableUiElementBase;
class TextUniversal;

struct ProgressSkinInfo {
    std::string Type;
    std::string Text;
    CustomTermsAsset<engine::Sprite> IllustrationSprite;
    engine::Ref<SwitchableUiElementBase> Switchable;

    // An entry with an empty type does nothing. A matching entry sets the text (as a term) and
    // the illustration; every entry with a switchable turns it on when it matches, off otherwise.
    void ApplyData(const std::string& type, TextUniversal* text, ImageUniversal* image) const;
};

} // namespace qv
