/*
 * Stores the skin state of one family and takes it over from the legacy store. A progress entry
 * travels as a JSON object with Type and Value, and the field list names the members that are
 * saved. SaveMigrate fills those members from keys that start with the concrete class's OldKey;
 * IsNewSkins has no such key and is left alone.
 */
#include "economy/skins/SkinsResourcesSaveData.h"

#include "platform/storage/LegacyStore.h"
#include "save/format/SaveJsonWriter.h"
#include "save/SaveDataBuilder.h"

namespace qv {

void SaveJsonTraits<SkinProgressInfo>::Write(SaveJsonWriter& w, const SkinProgressInfo& v) {
    w.BeginObject();
    w.Write("Type", v.Type);
    w.Write("Value", v.Value);
    w.EndObject();
}

bool SaveJsonTraits<SkinProgressInfo>::Convert(const SaveValue& value, SkinProgressInfo& out) {
    if (!value.IsObject()) return false;
    // Both members are read into a scratch value first, so a failed conversion leaves out as the
    // caller had it.
    SkinProgressInfo fresh;
    if (!TryConvertMember(value, "Type", fresh.Type) || !TryConvertMember(value, "Value", fresh.Value)) return false;
    out = fresh;
    return true;
}

void SkinsResourcesSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    // The prefix keeps families apart: "default" reads its owned skins from
    // "default_purchased_skins_key".
    const std::string p = OldKey();
    using engine::LegacyStore;
    ProgressSkins = LegacyStore::LoadMap<std::vector<SkinProgressInfo>>(p + "_skins_progress_key", {});
    PurchasedSkins = LegacyStore::LoadList<std::string>(p + "_purchased_skins_key", {});
    UsedSkin = LegacyStore::LoadString(p + "_used_skins_key", "");
    LastProgressRewardId = LegacyStore::LoadString(p + "_last_progress_skin_key", "");
}

QV_SAVE_DATA(SkinsResourcesSaveData, QuorvalenSaveData)
    .Field("ProgressSkins", &SkinsResourcesSaveData::ProgressSkins)
    .Field("PurchasedSkins", &SkinsResourcesSaveData::PurchasedSkins)
    .Field("UsedSkin", &SkinsResourcesSaveData::UsedSkin)
    .Field("LastProgressRewardId", &SkinsResourcesSaveData::LastProgressRewardId)
    .Field("IsNewSkins", &SkinsResourcesSaveData::IsNewSkins);

} // namespace qv

QV_SAVE_DATA(DefaultSkinSaveData, qv::SkinsResourcesSaveData).FullName("DefaultSkinSaveData");
QV_SAVE_DATA(ExampleSkinSaveData, qv::SkinsResourcesSaveData).FullName("ExampleSkinSaveData");
