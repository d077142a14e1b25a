#pragma once
// Random character names and country flags (for opponents and leaderboards) and the display
// of one name with its flag. The name list is read from a text asset, one name a line.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Image;
class Sprite;
class TextAsset;
struct TypeRegistration;
} // namespace engine

namespace qv {

class TextUniversal;

struct CharacterCountryInfo {
    std::string Name;
    std::shared_ptr<engine::Sprite> Country;
};

class CharacterCountrySettings : public engine::ScriptableObject {
public:
    CharacterCountryInfo RandomInfo() const { return {RandomName(), RandomCountry()}; }
    // Empty when there are none (the pick logs it).
    std::shared_ptr<engine::Sprite> RandomCountry() const;
    std::string RandomName() const;
    std::shared_ptr<engine::Sprite> CountryByName(const std::string& spriteName) const;
    // Replaces the names with the lines of the text asset.
    void ReadTxt();

    const std::vector<std::string>& Names() const { return _names; }

    // Authored data.
    std::vector<std::string> _names;
    std::vector<std::shared_ptr<engine::Sprite>> _availableCountries;
    std::shared_ptr<engine::TextAsset> _txtNames;
};

class CharacterCoutryUi : public engine::Behaviour {
public:
    void Initialize(const CharacterCountryInfo& info);

    // Authored data.
    engine::Ref<TextUniversal> _name;
    engine::Ref<engine::Image> _country;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
