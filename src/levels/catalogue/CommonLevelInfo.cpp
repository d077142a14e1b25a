/*
 * Loads a level's template on demand, at once or asynchronously, and keeps the entry's number and
 * remembered asset id up to date.
 */
#include "levels/catalogue/CommonLevelInfo.h"

#include "levels/CommonLevel.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

CommonLevel* CommonLevelInfo::Load() { return LevelTemplateAsset.GetLoadedAssetAs<CommonLevel>(); }

engine::Task<CommonLevel*> CommonLevelInfo::LoadAsync() {
    // The catalogue entry lives in a configuration asset that the caller keeps loaded.
    co_await LevelTemplateAsset.LoadAsyncTask();
    // The asset is loaded by now, so this only fetches its CommonLevel. A failed load leaves at
    // the await and never gets here.
    co_return Load();
}

void CommonLevelInfo::Refresh(int number, bool) {
    Number = number;
    // An empty link does not overwrite the remembered id, so the last real one survives the link
    // being cleared.
    if (!LevelTemplateAsset.AssetGuid.empty()) _lastGuid = LevelTemplateAsset.AssetGuid;
}

QV_REFLECT_RECORD(CommonLevelInfoImpl);
QV_REFLECT_RECORD(CommonLevelInfo)
    .Field("Number", &CommonLevelInfo::Number)
    .Field("Name", &CommonLevelInfo::Name)
    .Field("Type", &CommonLevelInfo::Type)
    .Field("LevelTemplateAsset", &CommonLevelInfo::LevelTemplateAsset)
    .Field("_levelInfoImpl", &CommonLevelInfo::_levelInfoImpl)
    .Field("_lastGuid", &CommonLevelInfo::_lastGuid);

} // namespace qv
