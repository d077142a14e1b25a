/*
 * Names the map of collected keys as a saved field.
 */
#include "services/deeplinks/ResourceDeepLinkSaveData.h"

#include "save/SaveDataBuilder.h"

namespace qv {

QV_SAVE_DATA(ResourceDeepLinkSaveData, QuorvalenSaveData).Field("CollectedList", &ResourceDeepLinkSaveData::CollectedList);

} // namespace qv
