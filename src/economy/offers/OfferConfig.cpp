/*
 * Decides when an offer may be shown and records when it last was. CanShow compares the saved date
 * for the offer's type with the current time and then tests the conditions; RememberShowDate
 * writes the date that the next CanShow reads. Dates are kept in a static save dictionary, outside
 * the configs. The rest maps offer types to names and registers the types for saving and
 * reflection.
 */
#include "economy/offers/OfferConfig.h"

#include "economy/offers/OffersManagerSaveData.h"
#include "gameplay/conditions/CommonConditionBase.h"
#include "platform/reflect/TypeBuilder.h"
#include "save/SaveDataBuilder.h"
#include "services/CommonDateManager.h"

namespace qv {

// Keyed by type, not by config: two offers of the same type share one date, so showing either
// restarts the interval for both.
SafeDictionary<OfferType, engine::DateTime> OffersManagerSaveData::LasOfferDate{};

const SaveEnumTable& SaveEnumNames<OfferType>::Table() {
    // Built on first use and kept for the life of the process, which is why OfferTypeName can
    // return pointers into it.
    static const SaveEnumTable table(
        {{0, "None"},           {1, "NoAds"},          {2, "Subscription"},  {4, "StarterPack"},   {8, "SpecialSkin1"},
         {16, "SpecialSkin2"},  {32, "SpecialSkin3"},  {64, "SpecialSkin4"}, {128, "SpecialSkin5"}, {256, "SpecialPack1"},
         {512, "SpecialPack2"}, {1024, "SpecialPack3"}, {2048, "SpecialPack4"}, {4096, "SpecialPack5"}},
        true);
    return table;
}

// Needs an exact match: a combined value such as 3 (NoAds and Subscription) is not listed and
// gives "None".
const char* OfferTypeName(OfferType type) {
    for (const SaveEnumEntry& entry : SaveEnumNames<OfferType>::Table().Entries())
        if (entry.value == static_cast<int>(type)) return entry.name.c_str();
    return "None";
}

QV_SAVE_DATA(OffersManagerSaveData, QuorvalenSaveData).Static("LasOfferDate", &OffersManagerSaveData::LasOfferDate);

// Empty slots in the list are skipped and count as met; the first failing condition ends the
// search.
bool OfferConfig::IsMainConditionsSuccess() const {
    for (const auto& condition : _mainConditions)
        if (condition && !condition->IsSuccess()) return false;
    return true;
}

bool OfferConfig::CanShow() const {
    // An offer with no saved date falls back to the earliest date, so its interval has long
    // passed.
    const engine::DateTime last = OffersManagerSaveData::LasOfferDate.GetValueSave(_type, engine::DateTime::MinValue());
    // Measured on UTC, so a daylight-saving change does not shorten or stretch the interval.
    const double minutes = (CommonDateManager::Instance()->Now().ToUniversalTime() - last.ToUniversalTime()).TotalMinutes();
    // With an interval of 30, 12.5 minutes since the last showing refuses and exactly 30 passes.
    // If the clock was set back, the difference is negative and a non-negative interval refuses
    // until time catches up.
    if (minutes < _minutesBetweenShow) return false;
    return IsMainConditionsSuccess();
}

// Replaces any earlier date for the type. CanShow reads this entry, so the interval starts again
// from the date passed in.
void OfferConfig::RememberShowDate(engine::DateTime date) { OffersManagerSaveData::LasOfferDate[_type] = date; }

// These names repeat the save table's, so a new type needs an entry in both; without one in the
// table, OfferTypeName returns "None" for it.
QV_REFLECT_ENUM(OfferType)
    .Value("None", OfferType::None)
    .Value("NoAds", OfferType::NoAds)
    .Value("Subscription", OfferType::Subscription)
    .Value("StarterPack", OfferType::StarterPack)
    .Value("SpecialSkin1", OfferType::SpecialSkin1)
    .Value("SpecialSkin2", OfferType::SpecialSkin2)
    .Value("SpecialSkin3", OfferType::SpecialSkin3)
    .Value("SpecialSkin4", OfferType::SpecialSkin4)
    .Value("SpecialSkin5", OfferType::SpecialSkin5)
    .Value("SpecialPack1", OfferType::SpecialPack1)
    .Value("SpecialPack2", OfferType::SpecialPack2)
    .Value("SpecialPack3", OfferType::SpecialPack3)
    .Value("SpecialPack4", OfferType::SpecialPack4)
    .Value("SpecialPack5", OfferType::SpecialPack5);

QV_REFLECT_TYPE(OfferConfig, engine::ScriptableObject)
    .Field("_type", &OfferConfig::_type)
    .Field("_order", &OfferConfig::_order)
    .Field("_popupType", &OfferConfig::_popupType)
    .Field("_mainConditions", &OfferConfig::_mainConditions)
    .Field("_minutesBetweenShow", &OfferConfig::_minutesBetweenShow);

QV_REFLECT_TYPE(OffersManagerConfig, engine::ScriptableObject).Field("Offers", &OffersManagerConfig::Offers);

} // namespace qv
