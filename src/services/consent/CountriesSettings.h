#pragma once
// A list of countries with privacy rules, kept with the consent module; the flow itself reads
// the consent settings' country codes.

#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace qv::Gdpr {

class CountriesSettings : public engine::ScriptableObject {
public:
    bool ContainsCountry(const std::string& country) const;

    std::vector<std::string> _countriesWithPrivacy;
};

} // namespace qv::Gdpr
