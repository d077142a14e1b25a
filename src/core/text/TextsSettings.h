#pragma once
// The shared UI text terms: the default player name, level and day formats, shop captions and
// the time-unit names. Every field is a localisation term (or a format term) that readers
// translate or hand to a localised text.
// A configuration asset, held by the game container's template.

#include <string>

#include "core/time/TimeSpanType.h"
#include "platform/assets/Asset.h"

namespace qv {

class TextsSettings : public engine::ScriptableObject {
public:
    std::string PlayerDefaultName = "Player";
    std::string LevelFormat = "Level {0}";
    std::string BonusLevel = "Bonus Level";
    std::string BonusLevelFormat = "Bonus Level {0}";
    std::string DayFormat = "Day {0}";
    std::string CurrencyReward = "Reward {0}";
    std::string CurrencyAdditionalReward = "+{0}";
    std::string ChestText = "Chest";
    std::string UnlockRandomFormat = "Unlock random for {0}";
    std::string GetMoneyForAd = "Get money\n{0}";
    std::string ChestRoomInfo = "Get in chest room";
    std::string Unlocked = "Unlocked";
    std::string Use = "Use";
    std::string Used = "Used";
    std::string Play = "Play";
    std::string DaysTimeName = "d";
    std::string HoursTimeName = "h";
    std::string MinutesTimeName = "m";
    std::string SecondsTimeName = "s";

    // The term in the current language, fixed for right-to-left display, parameters not applied;
    // a term without a translation gives what the localisation gives for it (the empty text).
    static std::string Translate(const std::string& term);

    std::string PlayerDefaultNameTranslate() const { return Translate(PlayerDefaultName); }
    std::string DaysTimeNameTranslate() const { return Translate(DaysTimeName); }
    std::string HoursTimeNameTranslate() const { return Translate(HoursTimeName); }
    std::string MinutesTimeNameTranslate() const { return Translate(MinutesTimeName); }
    std::string SecondsTimeNameTranslate() const { return Translate(SecondsTimeName); }

    // The translated name of a single unit; "" for None or a combination.
    std::string GetTimeName(TimeSpanType span) const;
};

} // namespace qv
