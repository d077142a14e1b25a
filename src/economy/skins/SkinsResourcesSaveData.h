#pragma once
// What a skin family keeps of the player: gathered progress per skin, the owned skins in unlock
// order, the used skin, the current progress-skin target and the "new" marks. One save class
// (and file) per family; earlier versions kept the same under keys prefixed by OldKey.

#include <map>
#include <string>
#include <vector>

#include "economy/skins/ISkinReward.h"
#include "save/QuorvalenSaveData.h"
#include "save/format/SaveJsonTraits.h"

namespace qv {

template <> struct SaveJsonTraits<SkinProgressInfo> {
    static void Write(SaveJsonWriter& writer, const SkinProgressInfo& value);
    static bool Convert(const SaveValue& value, SkinProgressInfo& out);
};

class SkinsResourcesSaveData : public QuorvalenSaveData {
public:
    std::map<std::string, std::vector<SkinProgressInfo>> ProgressSkins;
    std::vector<std::string> PurchasedSkins;
    std::string UsedSkin;
    std::string LastProgressRewardId;
    std::map<std::string, bool> IsNewSkins;

    // Takes the family's values over from the legacy default file (new marks were never kept).
    void SaveMigrate() override;
    virtual const char* OldKey() const = 0;
};

} // namespace qv

class DefaultSkinSaveData : public qv::SkinsResourcesSaveData {
public:
    const char* OldKey() const override { return "default"; }
};

class ExampleSkinSaveData : public qv::SkinsResourcesSaveData {
public:
    const char* OldKey() const override { return "example"; }
};
