// Skin rewards: the character skin is a reward asset of its family (made by name as content
// names it, with its authored fields in the file form), its requirements by type, the value it
// hands its family when collected, and its use through the family.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/rewards/RewardSO.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/DefaultSkinReward.h"
#include "support/SavedServicesFixture.h"

using namespace qv;

namespace {

class SkinRewards : public qvtest::SavedServicesFixture {
protected:
    static std::shared_ptr<DefaultSkinReward> Skin(const std::string& id, std::vector<SkinProgressInfo> needs = {}) {
        auto skin = engine::ScriptableObject::CreateInstance<DefaultSkinReward>();
        skin->SetName("Skin " + id);
        skin->_skin.SkinId = id;
        skin->_skinName = "skin_name_" + id;
        if (!needs.empty()) skin->_skinGetInfos = std::move(needs);
        return skin;
    }
};

TEST_F(SkinRewards, TheCharacterSkinIsARewardAssetMadeByName) {
    std::shared_ptr<engine::ScriptableObject> made = engine::ScriptableObject::CreateInstance("DefaultSkinReward");
    ASSERT_NE(made, nullptr);
    auto* reward = dynamic_cast<RewardSO*>(made.get());
    auto* skin = dynamic_cast<ISkinReward*>(made.get());
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->SkinType(), SkinTypes::Default);
    EXPECT_EQ(reward->RewardType(), SkinTypes::Default);
    ASSERT_EQ(skin->SkinGetInfos().size(), 1u);
    EXPECT_EQ(skin->GetInfo().Type, SkinGetType::None);

    const nlohmann::json file = nlohmann::json::parse(made->ToJsonText());
    for (const char* key : {"_skin", "_skinName", "_skinType", "_skinRarity", "_weight", "_inactiveSprite",
                            "_skinGetInfos", "_skinInfo", "_sprite"})
        EXPECT_TRUE(file.contains(key)) << key;
    EXPECT_EQ(file["_skinRarity"], SkinRarity::Common);
    EXPECT_TRUE(file["_skin"].contains("SkinId"));
    EXPECT_FALSE(file["_skin"].contains("Reward")) << "a value's reward is the skin holding it";
}

// The reward side as displays read it: text is the name term, name the asset's, type the skin type.
TEST_F(SkinRewards, ReadsAsARewardOfItsSkinType) {
    auto skin = Skin("cap");
    skin->_skinType = SkinTypes::Hairs;
    skin->_weight = 3;
    const RewardSO& reward = *skin;
    EXPECT_EQ(reward.Id(), "cap");
    EXPECT_EQ(reward.Text(), "skin_name_cap");
    EXPECT_EQ(reward.Name(), "Skin cap");
    EXPECT_EQ(reward.RewardType(), SkinTypes::Hairs);
    EXPECT_FLOAT_EQ(reward.RewardWeight(), 3);
    EXPECT_NE(skin->SkinInfo(), nullptr);
    EXPECT_EQ(skin->SkinInfo(), skin->TypedSkinInfo().get());
}

// A requirement is read by its type; a type the skin does not require reads as a requirement of
// 0, which counts as met (nothing divides by it).
TEST_F(SkinRewards, RequirementsByType) {
    auto skin = Skin("crown", {{SkinGetType::Ads, 3}, {SkinGetType::PercentProgress, 100}, {SkinGetType::Ads, 9}});
    struct Case {
        SkinGetType type;
        int required;
        bool completed;
    };
    for (const Case& c : {Case{SkinGetType::Ads, 3, false}, Case{SkinGetType::PercentProgress, 100, false},
                          Case{SkinGetType::MainCurrency, 0, true}, Case{SkinGetType::TwitterFollow, 0, true}}) {
        EXPECT_EQ(skin->GetSkinInfo(c.type).Value, c.required) << static_cast<int>(c.type);
        EXPECT_EQ(skin->IsProgressCompleted(c.type), c.completed) << static_cast<int>(c.type);
    }
    EXPECT_EQ(skin->GetSkinInfo(SkinGetType::Days).Type, SkinGetType::MainCurrency) << "the empty record";
    EXPECT_EQ(skin->GetInfo().Type, SkinGetType::Ads);
    EXPECT_EQ(skin->GetInfo().Value, 3);
    EXPECT_EQ(skin->ProgressSkinValue(), 0);
    skin->_skinGetInfos.clear();
    EXPECT_EQ(skin->GetInfo().Value, 0) << "no requirement at all reads as the empty record";
}

// What collecting hands the family: ownership (no progress) of this skin, with its current unlock
// type, or "default" when it has none.
TEST_F(SkinRewards, TheValueForTheFamilyCarriesTheSkinAndItsUnlockType) {
    auto skin = Skin("boots");
    skin->SetUnlockType("");
    SkinValue value = skin->DataForAdd();
    EXPECT_EQ(value.SkinId, "boots");
    EXPECT_EQ(value.Reward, static_cast<ISkinReward*>(skin.get()));
    EXPECT_EQ(value.Progress.Value, 0);
    EXPECT_FALSE(value.CanAddExisted);
    EXPECT_EQ(value.UnlockType, "default");
    skin->SetUnlockType("chest_room");
    EXPECT_EQ(skin->DataForAdd().UnlockType, "chest_room");
    EXPECT_EQ(skin->SkinValue().UnlockType, "chest_room");

    const SkinValue progress(20, SkinGetType::PercentProgress, "percent_progress", false);
    EXPECT_TRUE(progress.SkinId.empty());
    EXPECT_EQ(progress.Reward, nullptr);
    EXPECT_EQ(progress.Progress.Type, SkinGetType::PercentProgress);
    EXPECT_EQ(progress.Progress.Value, 20);
}

// Using a skin goes through its family: the used skin changes and its followers hear of it.
TEST_F(SkinRewards, UseGoesThroughTheFamily) {
    auto plain = Skin("plain"), bought = Skin("bought");
    auto config = engine::ScriptableObject::CreateInstance<SkinsResourcesConfig>();
    config->DefaultSkins = {plain};
    config->AvailableSkins = {plain, bought};
    DefaultSkinResourceHandler* handler = DefaultSkinResourceHandler::Instance();
    handler->SetConfig(config);
    std::vector<std::string> heard;
    handler->OnChangeUsedSkin.Subscribe([&](std::shared_ptr<ISkinReward> used) { heard.push_back(used ? used->Id() : "-"); });

    bought->Use();
    EXPECT_TRUE(bought->IsUsed());
    EXPECT_FALSE(plain->IsUsed());
    EXPECT_EQ(handler->UsedSkinReward(), bought);
    plain->Use();
    EXPECT_EQ(heard, (std::vector<std::string>{"bought", "plain"}));
    EXPECT_TRUE(plain->IsUsed());
}

} // namespace
