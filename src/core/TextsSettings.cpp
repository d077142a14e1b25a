/*
 * Looks up translated terms with one fixed set of options, right-to-left fixing on and parameter
 * substitution off, and picks the name that belongs to a time unit.
 */
#include "core/TextsSettings.h"

#include "platform/localization/LocalizationManager.h"

namespace qv {

std::string TextsSettings::Translate(const std::string& term) {
    return engine::LocalizationManager::GetTranslation(term, /*fixForRTL=*/true, /*maxLineLengthForRTL=*/0,
                                                       /*ignoreRTLnumbers=*/true, /*applyParameters=*/false);
}

std::string TextsSettings::GetTimeName(TimeSpanType span) const {
    switch (span) {
    case TimeSpanType::Seconds:
        return SecondsTimeNameTranslate();
    case TimeSpanType::Minutes:
        return MinutesTimeNameTranslate();
    case TimeSpanType::Hours:
        return HoursTimeNameTranslate();
    case TimeSpanType::Days:
        return DaysTimeNameTranslate();
    // A span outside the four units gives an empty string instead of an error.
    default:
        return {};
    }
}

} // namespace qv
