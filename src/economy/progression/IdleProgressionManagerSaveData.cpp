/*
 * Stores how far each card has been upgraded and the price multiplier, and moves both over from
 * the older key-value store. Normal saves go through the JSON traits, with cards keyed by the
 * names in the enum table. SaveMigrate instead reads cards keyed by number and replaces the static
 * map, which is shared state.
 */
#include "economy/progression/IdleProgressionManagerSaveData.h"

#include <cstdlib>

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/storage/LegacyStore.h"
#include "save/SaveDataBuilder.h"

namespace qv {

// Empty rather than absent: an absent value is written as null, which a later start cannot read back.
std::optional<std::map<IdleProgressionType, ProgressionSaveInfo>> IdleProgressionManagerSaveData::ProgressionInfos =
    std::map<IdleProgressionType, ProgressionSaveInfo>{};
// One leaves prices unchanged; SaveMigrate passes the same value as its fallback.
float IdleProgressionManagerSaveData::PriceMultiplier = 1;

void SaveJsonTraits<ProgressionSaveInfo>::Write(SaveJsonWriter& w, const ProgressionSaveInfo& v) {
    w.BeginObject();
    w.Write("LevelOffset", v.LevelOffset);
    w.Write("RealLevel", v.RealLevel);
    w.EndObject();
}

bool SaveJsonTraits<ProgressionSaveInfo>::Convert(const SaveValue& value, ProgressionSaveInfo& out) {
    if (!value.IsObject()) return false;
    // Reading into a separate record leaves the caller's value untouched when either member fails
    // to convert.
    ProgressionSaveInfo fresh;
    if (!TryConvertMember(value, "LevelOffset", fresh.LevelOffset) || !TryConvertMember(value, "RealLevel", fresh.RealLevel))
        return false;
    out = fresh;
    return true;
}

QV_REFLECT_RECORD(ProgressionSaveInfo)
    .Field("LevelOffset", &ProgressionSaveInfo::LevelOffset)
    .Field("RealLevel", &ProgressionSaveInfo::RealLevel);

// These names are the keys in saved dictionaries, so renaming one would stop existing saves from
// matching it.
const SaveEnumTable& SaveEnumNames<IdleProgressionType>::Table() {
    static const SaveEnumTable table{{0, "None"},     {1, "PassiveIncome"}, {2, "IngameIncome"}, {3, "Force"}, {4, "Speed"},
                                     {5, "NewElement"}, {6, "AddMoney"},    {7, "Capacity"},     {8, "Health"}};
    return table;
}

QV_SAVE_DATA(IdleProgressionManagerSaveData, QuorvalenSaveData)
    .FullName("Quorvalen.Idle.IdleProgressionManagerSaveData")
    .Static("ProgressionInfos", &IdleProgressionManagerSaveData::ProgressionInfos)
    .Static("PriceMultiplier", &IdleProgressionManagerSaveData::PriceMultiplier);

void IdleProgressionManagerSaveData::SaveMigrate() {
    QuorvalenSaveData::SaveMigrate();
    PriceMultiplier = engine::LegacyStore::LoadFloat(LegacyMultiplierKey, 1);
    // The earlier library kept the dictionary under the type's number.
    const auto stored = engine::LegacyStore::LoadMap<ProgressionSaveInfo>(LegacyInfosKey, {});
    // With no legacy entries the current map stays as it is.
    if (stored.empty()) return;
    std::map<IdleProgressionType, ProgressionSaveInfo> infos;
    for (const auto& [key, info] : stored) {
        char* end = nullptr;
        const long number = std::strtol(key.c_str(), &end, 10);
        // The whole key must be a number from 0 to 8, the range of the name table: "3" becomes
        // Force, while "", "3a" and "12" are logged and skipped. A number too big for long is
        // clamped by strtol and fails the range check too.
        if (end == key.c_str() || *end != '\0' || number < 0 || number > 8) {
            engine::Log::Warning("IdleProgressionManagerSaveData: the legacy card type \"" + key + "\" is not known; left out");
            continue;
        }
        infos[static_cast<IdleProgressionType>(number)] = info;
    }
    ProgressionInfos = std::move(infos);
}

} // namespace qv
