#pragma once
// When each offer was last shown (remembered showings only), in the day clock's local time.

#include "core/math/collections/SafeDictionary.h"
#include "economy/offers/OfferConfig.h"
#include "platform/engine/basics/DateTime.h"
#include "save/QuorvalenSaveData.h"
#include "save/format/SaveEnumTable.h"

namespace qv {

template <> struct SaveEnumNames<OfferType> {
    static const SaveEnumTable& Table();
};

class OffersManagerSaveData : public QuorvalenSaveData {
public:
    static constexpr const char* LegacyDateKeyFormat = "last_offer_date_{0}";
    // The field's name as the stored files spell it.
    static SafeDictionary<OfferType, engine::DateTime> LasOfferDate;
};

} // namespace qv
