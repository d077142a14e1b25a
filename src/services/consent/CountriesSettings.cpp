/*
 * Answers whether a country is on an authored list.
 */
#include "services/consent/CountriesSettings.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace qv::Gdpr {

// The comparison is exact and case-sensitive; an empty list contains nothing.
bool CountriesSettings::ContainsCountry(const std::string& country) const {
    return std::find(_countriesWithPrivacy.begin(), _countriesWithPrivacy.end(), country) != _countriesWithPrivacy.end();
}

QV_REFLECT_TYPE(CountriesSettings, engine::ScriptableObject).Field("_countriesWithPrivacy", &CountriesSettings::_countriesWithPrivacy);

} // namespace qv::Gdpr
