/*
 * Picks levels within one location, numbers them, and reports the location's start and finish to
 * analytics. The current level and the event id are computed from the shared statistics at the
 * moment of the call, so changing those counters before or after a call changes its outcome.
 */
#include "levels/catalogue/CommonLocationInfo.h"

#include <cstdlib>

#include "levels/CommonStatisticsManagerData.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Material.h"
#include "services/analytics/AnalyticsManager.h"

namespace qv {

CommonLevelInfo* CommonLocationInfo::CurrentLevel() { return LevelByIndex(CommonStatisticsManagerData::CurrentLocationLevelIndex); }

CommonLevelInfo* CommonLocationInfo::LevelByIndex(int index) {
    if (LevelInfos.empty()) return nullptr;
    const long count = static_cast<long>(LevelInfos.size());
    // The remainder wraps past the end and its sign is dropped: of 4 levels, index 6 gives 2 and
    // index -1 gives 1, not the last. The pointer leads into LevelInfos and is lost if that list
    // is resized.
    return &LevelInfos[static_cast<std::size_t>(std::labs(static_cast<long>(index) % count))];
}

std::string CommonLocationInfo::EventId() const {
    // The number comes from the progress counter, not from this location's place in the catalogue,
    // so a location played again on a later round gets a new id.
    return AnalyticsId + "_" + std::to_string(MathUtils::SaturatingAdd(CommonStatisticsManagerData::CompletedLocationCount, 1));
}

namespace {
void SendLocationEvent(const char* eventName, const std::string& id) {
    // Without an analytics manager the event is dropped; it is not kept for later.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent(eventName, AnalyticsParameters{{AnalyticsKeys::Levels::Parameters::LocationId, id}},
                             AnalyticsType::CustomEvents);
}
} // namespace

void CommonLocationInfo::LocationStart() const { SendLocationEvent(AnalyticsKeys::Levels::LocationStart, EventId()); }
void CommonLocationInfo::LocationFinished() const { SendLocationEvent(AnalyticsKeys::Levels::LocationFinish, EventId()); }

void CommonLocationInfo::Refresh(int& number, bool isForce) {
    // The counter is raised before use and handed back to the caller. Entering with 5 and three
    // levels numbers them 6, 7 and 8, and the next location goes on from 8.
    for (CommonLevelInfo& level : LevelInfos) level.Refresh(++number, isForce);
}

QV_REFLECT_RECORD(CommonLocationInfoImpl);
QV_REFLECT_RECORD(CommonLocationInfo)
    .Field("LocationName", &CommonLocationInfo::LocationName)
    .Field("AnalyticsId", &CommonLocationInfo::AnalyticsId)
    .Field("LocationSprite", &CommonLocationInfo::LocationSprite)
    .Field("AmbientMode", &CommonLocationInfo::AmbientMode)
    .Field("LocationImpl", &CommonLocationInfo::LocationImpl)
    .Field("EnvironmentColor", &CommonLocationInfo::EnvironmentColor)
    .Field("EquatorColor", &CommonLocationInfo::EquatorColor)
    .Field("GroundColor", &CommonLocationInfo::GroundColor)
    .Field("AmbientIntensity", &CommonLocationInfo::AmbientIntensity)
    .Field("SkyboxMaterial", &CommonLocationInfo::SkyboxMaterial)
    .Field("FogConfiguration", &CommonLocationInfo::FogConfiguration)
    .Field("LevelInfos", &CommonLocationInfo::LevelInfos)
    .Field("CameraColor", &CommonLocationInfo::CameraColor);

} // namespace qv
