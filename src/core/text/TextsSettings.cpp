/*
 * Fetches texts from the localisation manager, picks the term for a time unit, and registers the
 * text fields by name for reflection.
 */
#include "core/text/TextsSettings.h"

#include "platform/localization/LocalizationManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

std::string TextsSettings::Translate(const std::string& term) {
    // Parameters are left unapplied, so the caller fills a format term such as "Level {0}" after
    // translating it.
    return engine::LocalizationManager::GetTranslation(term, /*fixForRTL=*/true, /*maxLineLengthForRTL=*/0,
                                                       /*ignoreRTLnumbers=*/true, /*applyParameters=*/false);
}

std::string TextsSettings::GetTimeName(TimeSpanType span) const {
    // Compares the whole value and tests no single bits, so a caller that shows several units asks
    // for them one at a time. Nothing is cached here: each call translates again.
    switch (span) {
    case TimeSpanType::Seconds:
        return SecondsTimeNameTranslate();
    case TimeSpanType::Minutes:
        return MinutesTimeNameTranslate();
    case TimeSpanType::Hours:
        return HoursTimeNameTranslate();
    case TimeSpanType::Days:
        return DaysTimeNameTranslate();
    default:
        return {};
    }
}

// The strings are the names reflection knows the fields by. A new text needs its own entry here,
// and changing a string breaks the match with data stored under the old name.
QV_REFLECT_TYPE(TextsSettings, engine::ScriptableObject)
    .Field("PlayerDefaultName", &TextsSettings::PlayerDefaultName)
    .Field("LevelFormat", &TextsSettings::LevelFormat)
    .Field("BonusLevel", &TextsSettings::BonusLevel)
    .Field("BonusLevelFormat", &TextsSettings::BonusLevelFormat)
    .Field("DayFormat", &TextsSettings::DayFormat)
    .Field("CurrencyReward", &TextsSettings::CurrencyReward)
    .Field("CurrencyAdditionalReward", &TextsSettings::CurrencyAdditionalReward)
    .Field("ChestText", &TextsSettings::ChestText)
    .Field("UnlockRandomFormat", &TextsSettings::UnlockRandomFormat)
    .Field("GetMoneyForAd", &TextsSettings::GetMoneyForAd)
    .Field("ChestRoomInfo", &TextsSettings::ChestRoomInfo)
    .Field("Unlocked", &TextsSettings::Unlocked)
    .Field("Use", &TextsSettings::Use)
    .Field("Used", &TextsSettings::Used)
    .Field("Play", &TextsSettings::Play)
    .Field("DaysTimeName", &TextsSettings::DaysTimeName)
    .Field("HoursTimeName", &TextsSettings::HoursTimeName)
    .Field("MinutesTimeName", &TextsSettings::MinutesTimeName)
    .Field("SecondsTimeName", &TextsSettings::SecondsTimeName);

} // namespace qv
