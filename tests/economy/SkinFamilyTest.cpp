// The character skin family: what each unlock road leaves in the save data and reports, the
// first launch, the progress-skin target, the legacy keys, and a relaunch keeping it all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/DefaultSkinReward.h"
#include "economy/skins/ExampleSkinResourceHandler.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/SavedServicesFixture.h"
#include "SkinAssets.h"

using namespace qv;

namespace {

class UnlockRecorder : public IAnalyticsImplementation {
public:
    AnalyticsType Type() const override { return AnalyticsType::Appmetrica; }
    void SendEvent(const std::string&) override {}
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        if (name != "skin_unlock") return;
        const AnalyticsValue* type = parameters.Find("unlock_type");
        const AnalyticsValue* skin = parameters.Find("skin_name");
        unlocks.push_back((skin ? AnalyticsParameters::ToText(*skin) : "?") + ":" +
                          (type ? AnalyticsParameters::ToText(*type) : "?"));
    }
    void SendAdRevenue(const AnalyticsAdRevenueInfo&) override {}
    std::vector<std::string> unlocks;
};

class SkinFamily : public qvtest::SavedServicesFixture {
protected:
    void SetUp() override {
        SavedServicesFixture::SetUp();
        plain = Skin("plain");
        spare = Skin("spare");
        priced = Skin("priced", {{SkinGetType::MainCurrency, 500}});
        video = Skin("video", {{SkinGetType::Ads, 3}});
        follow = Skin("follow", {{SkinGetType::InstagramFollow, 1}});
        first = Skin("first", {{SkinGetType::PercentProgress, 100}});
        second = Skin("second", {{SkinGetType::PercentProgress, 100}});
        third = Skin("third", {{SkinGetType::PercentProgress, 100}});
        config = engine::ScriptableObject::CreateInstance<SkinsResourcesConfig>();
        config->SetName("Skins default");
        config->DefaultSkins = {plain, spare};
        config->AvailableSkins = {plain, priced, video, follow, first, second, third};
        config->FirstPriorityProgressSkins = {first};
        config->AvailableProgressSkins = {second, third};
        Serve();
        recorder = std::make_shared<UnlockRecorder>();
        AnalyticsManager::Instance()->AddImplementation(recorder);
    }
    void TearDown() override {
        ConfigLookup::SetProvider(nullptr);
        SavedServicesFixture::TearDown();
    }
    void Serve() {
        ConfigLookup::SetProvider([this](std::type_index type, const std::string& key) -> std::shared_ptr<engine::ScriptableObject> {
            if (type == typeid(SkinsResourcesConfig) && config->GetName().find(key) != std::string::npos) return config;
            return nullptr;
        });
    }
    static std::shared_ptr<DefaultSkinReward> Skin(const std::string& id, std::vector<SkinProgressInfo> needs = {}) {
        return qvtest::MakeSkin(id, std::move(needs));
    }
    static DefaultSkinResourceHandler& Family() { return *DefaultSkinResourceHandler::Instance(); }
    static SkinsResourcesSaveData& Saved() { return Family().SaveData(); }

    std::shared_ptr<DefaultSkinReward> plain, spare, priced, video, follow, first, second, third;
    std::shared_ptr<SkinsResourcesConfig> config;
    std::shared_ptr<UnlockRecorder> recorder;
};

// The first launch owns every default skin, uses the first, marks none new, and reports the
// unlock only of a default skin that is also offered (spare is not).
TEST_F(SkinFamily, FirstLaunchOwnsTheDefaultsAndUsesTheFirst) {
    EXPECT_EQ(Family().UsedSkin(), "plain");
    EXPECT_EQ(Saved().PurchasedSkins, (std::vector<std::string>{"plain", "spare"}));
    EXPECT_FALSE(Family().HasAnyNewSkin());
    EXPECT_TRUE(plain->IsDefault());
    EXPECT_TRUE(spare->IsDefault());
    EXPECT_EQ(plain->CurrentSkinState(), SkinState::Used);
    EXPECT_EQ(priced->CurrentSkinState(), SkinState::Locked);
    EXPECT_EQ(recorder->unlocks, (std::vector<std::string>{"skins/plain:default"}));
    ASSERT_NE(QuorvalenSave::Instance()->GetData<DefaultSkinSaveData>(), nullptr);
    EXPECT_EQ(&Saved(), QuorvalenSave::Instance()->GetData<DefaultSkinSaveData>()) << "the family keeps the store's save data";
}

// Each road of the shop, the chest room, the progress bar and the tools: what it leaves owned
// and which unlock type it reports.
TEST_F(SkinFamily, UnlockRoadsLandInTheSaveDataWithTheirUnlockType) {
    struct Road {
        const char* name;
        std::function<void()> unlock;
        std::string skin;
        std::string reported;
    };
    const std::vector<Road> roads = {
        {"price", [&] { priced->Collect(SkinValue(500, SkinGetType::MainCurrency, "specific_currency", false), true); },
         "priced", "specific_currency"},
        {"videos", [&] {
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(video->CurrentSkinState(), SkinState::Locked) << "after " << i << " videos";
                 video->Collect(SkinValue(1, SkinGetType::Ads, "specific_ads", false), true);
             }
         }, "video", "specific_ads"},
        {"follow", [&] { follow->Collect(SkinValue(1, SkinGetType::InstagramFollow, "instagram_follow", false), true); },
         "follow", "instagram_follow"},
        {"random", [&] { first->Collect(SkinValue(0, SkinGetType::MainCurrency, "random_ads", false), true); },
         "first", "random_ads"},
        {"chest", [&] {
             second->SetUnlockType("chest_room");
             second->Collect();
         }, "second", "chest_room"},
        {"percent", [&] {
             for (int i = 0; i < 5; ++i) third->AddSkinProgressValue(20);
             EXPECT_EQ(third->CurrentSkinState(), SkinState::Locked) << "progress alone never unlocks";
             EXPECT_TRUE(third->IsProgressCompleted(SkinGetType::PercentProgress));
             third->Collect();
         }, "third", "percent_progress"},
    };
    (void)Family(); // the first launch's own report goes first
    for (const Road& road : roads) {
        recorder->unlocks.clear();
        road.unlock();
        EXPECT_TRUE(Family().HasResource(road.skin)) << road.name;
        EXPECT_TRUE(Family().IsNew(road.skin)) << road.name;
        EXPECT_EQ(Saved().ProgressSkins.count(road.skin), 0u) << road.name << ": progress goes with the unlock";
        EXPECT_EQ(recorder->unlocks, (std::vector<std::string>{"skins/" + road.skin + ":" + road.reported})) << road.name;
    }
    EXPECT_EQ(Saved().PurchasedSkins.size(), 8u);
    // Owned again without CanAddExisted: nothing happens.
    recorder->unlocks.clear();
    priced->Collect();
    EXPECT_TRUE(recorder->unlocks.empty());
}

// Two videos of three leave progress 2; an unlock by id alone finds its skin (no crash, a report).
TEST_F(SkinFamily, ProgressAndUnlockById) {
    video->Collect(SkinValue(1, SkinGetType::Ads, "specific_ads", false), true);
    video->Collect(SkinValue(1, SkinGetType::Ads, "specific_ads", false), true);
    EXPECT_EQ(video->GetSkinProgressInfo(SkinGetType::Ads).Value, 2);
    recorder->unlocks.clear();
    Family().AddResource(SkinValue("video"));
    EXPECT_TRUE(Family().HasResource("video"));
    EXPECT_EQ(recorder->unlocks, (std::vector<std::string>{"skins/video:default"}));
    // Removing drops the mark; unlocked again it is new again.
    Family().RemoveResource(SkinValue("video"));
    EXPECT_FALSE(Family().HasResource("video"));
    EXPECT_FALSE(Family().IsNew("video"));
    Family().AddResource(SkinValue("video"));
    EXPECT_TRUE(Family().IsNew("video"));
    // A cleared mark stays cleared while owned.
    video->SetIsNew(false);
    video->SetIsNew(true);
    EXPECT_FALSE(video->IsNew());
}

// First-priority skins are drawn first; an owned target is replaced at once; Skip (a reset) draws
// another target, or keeps the previous one when it is the only one left.
TEST_F(SkinFamily, TheProgressTarget) {
    std::shared_ptr<ISkinReward> target = Family().GetProgressSkin();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Id(), "first");
    EXPECT_EQ(Family().GetProgressSkin(), target) << "the target holds until it changes";
    first->Collect();
    target = Family().GetProgressSkin();
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target->Id(), "first") << "an owned target counts as none";
    const std::string was = target->Id();
    target->AddSkinProgressValue(40);
    target->ResetProgressSkin();
    ASSERT_NE(Family().GetProgressSkin(), nullptr);
    EXPECT_NE(Family().GetProgressSkin()->Id(), was) << "a skipped target makes way for another";
    EXPECT_EQ(target->ProgressSkinValue(), 0);
    Family().GetProgressSkin()->Collect();
    const std::string last = Family().GetProgressSkin()->Id();
    Family().GetProgressSkin()->ResetProgressSkin();
    ASSERT_NE(Family().GetProgressSkin(), nullptr);
    EXPECT_EQ(Family().GetProgressSkin()->Id(), last) << "the only candidate left stays the target";
    Family().GetProgressSkin()->Collect();
    EXPECT_EQ(Family().GetProgressSkin(), nullptr) << "every progress skin owned";
    EXPECT_EQ(Saved().LastProgressRewardId, "");
}

// A progress skin without a percent requirement counts as complete instead of dividing by zero,
// and the validation names it.
TEST_F(SkinFamily, AProgressSkinWithoutRequirementIsComplete) {
    auto bare = Skin("bare");
    config->AvailableProgressSkins.push_back(bare);
    EXPECT_TRUE(bare->IsProgressCompleted(SkinGetType::PercentProgress));
    EXPECT_NE(Family().ValidateSkins().find("No setup progress info in progress skin Skin bare"), std::string::npos);
    config->AvailableSkins.push_back(Skin("plain"));
    EXPECT_NE(Family().ValidateSkins().find("Duplicate id: plain in 'Skin plain' and 'Skin plain'"), std::string::npos);
}

// What a skin owns survives a relaunch; a saved used skin no longer offered falls back to the default.
TEST_F(SkinFamily, ARelaunchKeepsOwnershipUseAndProgress) {
    priced->Collect();
    priced->Use();
    second->AddSkinProgressValue(60);
    Relaunch();
    Serve();
    EXPECT_EQ(Family().UsedSkin(), "priced");
    EXPECT_TRUE(Family().HasResource("priced"));
    EXPECT_TRUE(Family().IsNew("priced"));
    EXPECT_EQ(second->ProgressSkinValue(), 60);
    EXPECT_EQ(Family().UsedSkinReward(), priced);

    config->AvailableSkins = {plain};
    Relaunch();
    Serve();
    EXPECT_EQ(Family().UsedSkin(), "plain");
}

// The second family stands apart: its own config (found by "example"), its own save class and
// skins; what it owns and uses never touches the character family, and survives a relaunch.
TEST_F(SkinFamily, TheExampleFamilyKeepsItsOwnSkinsAndSave) {
    auto make = [](const std::string& id, std::vector<SkinProgressInfo> needs) {
        auto skin = engine::ScriptableObject::CreateInstance<ExampleSkinReward>();
        skin->SetName("Example " + id);
        skin->_skin.SkinId = id;
        skin->_skinName = "Example/" + id;
        if (!needs.empty()) skin->_skinGetInfos = std::move(needs);
        return skin;
    };
    auto bare = make("bare", {}), striped = make("striped", {{SkinGetType::MainCurrency, 200}});
    auto examples = engine::ScriptableObject::CreateInstance<SkinsResourcesConfig>();
    examples->SetName("Skins example");
    examples->DefaultSkins = {bare};
    examples->AvailableSkins = {bare, striped};
    auto serveBoth = [&] {
        ConfigLookup::SetProvider([&](std::type_index type, const std::string& key) -> std::shared_ptr<engine::ScriptableObject> {
            if (type != typeid(SkinsResourcesConfig)) return nullptr;
            for (const auto& c : {config, examples})
                if (c->GetName().find(key) != std::string::npos) return c;
            return nullptr;
        });
    };
    serveBoth();
    ExampleSkinResourceHandler& example = *ExampleSkinResourceHandler::Instance();
    EXPECT_EQ(example.Config(), examples);
    EXPECT_EQ(example.UsedSkin(), "bare");
    recorder->unlocks.clear();
    striped->Collect(SkinValue(200, SkinGetType::MainCurrency, "specific_currency", false), true);
    striped->Use();
    EXPECT_EQ(recorder->unlocks, (std::vector<std::string>{"example/striped:specific_currency"}));
    EXPECT_EQ(striped->SkinType(), "default");
    EXPECT_EQ(Family().UsedSkin(), "plain") << "the character family is untouched";
    EXPECT_FALSE(Family().HasResource("striped"));
    ASSERT_NE(QuorvalenSave::Instance()->GetData<ExampleSkinSaveData>(), nullptr);
    EXPECT_EQ(QuorvalenSave::Instance()->GetData<ExampleSkinSaveData>()->UsedSkin, "striped");

    Relaunch();
    serveBoth();
    EXPECT_EQ(ExampleSkinResourceHandler::Instance()->UsedSkin(), "striped");
    EXPECT_TRUE(ExampleSkinResourceHandler::Instance()->HasResource("striped"));
    EXPECT_EQ(Family().UsedSkin(), "plain");
}

// The legacy default file's keys, prefixed with the family's old key; new marks are not kept there.
TEST_F(SkinFamily, MigrationReadsTheLegacyKeys) {
    WriteLegacy(R"({"default_skins_progress_key": {"second": [{"Type": 6, "Value": 40}]},
                    "default_purchased_skins_key": ["plain", "priced"],
                    "default_used_skins_key": "priced",
                    "default_last_progress_skin_key": "second",
                    "example_used_skins_key": "other"})");
    DefaultSkinSaveData migrated;
    migrated.SaveMigrate();
    EXPECT_EQ(migrated.PurchasedSkins, (std::vector<std::string>{"plain", "priced"}));
    EXPECT_EQ(migrated.UsedSkin, "priced");
    EXPECT_EQ(migrated.LastProgressRewardId, "second");
    ASSERT_EQ(migrated.ProgressSkins["second"].size(), 1u);
    EXPECT_EQ(migrated.ProgressSkins["second"][0].Type, SkinGetType::PercentProgress);
    EXPECT_EQ(migrated.ProgressSkins["second"][0].Value, 40);
    EXPECT_TRUE(migrated.IsNewSkins.empty());
    ExampleSkinSaveData example;
    example.SaveMigrate();
    EXPECT_EQ(example.UsedSkin, "other");
    EXPECT_TRUE(example.PurchasedSkins.empty());
}

} // namespace
