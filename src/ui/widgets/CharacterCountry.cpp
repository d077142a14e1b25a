/*
 * Draws random names and flags from authored lists, finds a flag by its sprite's name, and shows
 * one name and flag pair in the UI. ReadTxt rebuilds the name list that RandomName picks from.
 * Name and flag are drawn separately, so any name can appear with any flag.
 */
#include "ui/widgets/CharacterCountry.h"

#include "core/math/collections/ListUtills.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "ui/TextUniversal.h"

namespace qv {

std::shared_ptr<engine::Sprite> CharacterCountrySettings::RandomCountry() const {
    return ListUtills::GetRandomElement(_availableCountries);
}

std::string CharacterCountrySettings::RandomName() const { return ListUtills::GetRandomElement(_names); }

std::shared_ptr<engine::Sprite> CharacterCountrySettings::CountryByName(const std::string& spriteName) const {
    // Empty entries are skipped and the first sprite with exactly this name wins; with no match
    // the caller gets null.
    for (const auto& sprite : _availableCountries)
        if (sprite && sprite->GetName() == spriteName) return sprite;
    return nullptr;
}

void CharacterCountrySettings::ReadTxt() {
    // Without a text asset the current names stay as they are, because the list is cleared only
    // after this check.
    if (!_txtNames) return;
    const std::string& text = _txtNames->text();
    _names.clear();
    size_t start = 0;
    // Each pass takes the text between start and the next line feed. For "Ann\nBob" the loop adds
    // "Ann" and sets start to 4; "Bob" is added after the loop. An empty line in the middle adds
    // an empty name.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        _names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // A file whose last line has no line feed still ends with a name.
    if (start < text.size()) _names.push_back(text.substr(start));
}

void CharacterCoutryUi::Initialize(const CharacterCountryInfo& info) {
    if (_name) _name->SetText(info.Name, false);
    if (_country) {
        _country->sprite = info.Country;
        _country->SetLayoutDirty();
        // Without a flag the whole image object is hidden, and a later call that brings a flag
        // shows it again.
        _country->gameObject()->SetActive(info.Country != nullptr);
    }
}

QV_REFLECT_TYPE(CharacterCountrySettings, engine::ScriptableObject)
    .Field("_names", &CharacterCountrySettings::_names)
    .Field("_availableCountries", &CharacterCountrySettings::_availableCountries)
    .Field("_txtNames", &CharacterCountrySettings::_txtNames);

const engine::TypeRegistration CharacterCoutryUi::reflection =
    engine::TypeBuilder<CharacterCoutryUi, engine::Behaviour>()
        .Field("_name", &CharacterCoutryUi::_name)
        .Field("_country", &CharacterCoutryUi::_country);

} // namespace qv
