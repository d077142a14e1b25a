/*
 * Marks one-time reports in a static map registered with the save data as "SentEvents"; a key
 * stored as false still counts as not sent.
 */
#include "services/analytics/AnalyticsSaveData.h"

#include "save/SaveDataBuilder.h"

namespace qv {

SafeDictionary<std::string, bool> AnalyticsSaveData::SentEvents{};

bool AnalyticsSaveData::TrySend(const std::string& key) {
    const auto found = SentEvents.find(key);
    if (found != SentEvents.end() && found->second) return false;
    SentEvents.insert_or_assign(key, true);
    return true;
}

QV_SAVE_DATA(AnalyticsSaveData, QuorvalenSaveData).Static("SentEvents", &AnalyticsSaveData::SentEvents);

} // namespace qv
