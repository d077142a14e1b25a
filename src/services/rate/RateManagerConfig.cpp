/*
 * Registers the five authored settings with reflection by name, both store links included,
 * although AppLink() returns only the Android one.
 */
#include "services/rate/RateManagerConfig.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(RateManagerConfig, engine::ScriptableObject)
    .Field("TestShow", &RateManagerConfig::TestShow)
    .Field("_hoursBetweenShows", &RateManagerConfig::_hoursBetweenShows)
    .Field("_minutesIngameBeforeFirstShow", &RateManagerConfig::_minutesIngameBeforeFirstShow)
    .Field("androidAppLink", &RateManagerConfig::androidAppLink)
    .Field("iOSAppLink", &RateManagerConfig::iOSAppLink);

} // namespace qv
