// Rewards: a currency reward collected at a multiplier, list and group rewards with their picks
// (each pick granted at its own multiplier), a list that has nothing to pick, the remembered
// pick of groups, the display element and icon chosen by tag, and the best and worst picks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/rewards/CommonRewardEntity.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "economy/rewards/GroupRewardSO.h"
#include "economy/rewards/ListRewardSO.h"
#include "economy/rewards/ResourceUtils.h"
#include "economy/rewards/RewardUIElementBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/assets/Sprite.h"
#include "support/SavedServicesFixture.h"

using namespace qv;

namespace {

// A reward that can be collected until it has been, as a skin is until it is owned.
class OnceReward : public RewardSO {
public:
    bool owned = false;
    int collects = 0;
    double multiplierSeen = 0;
    std::string id;
    float weight = 0;
    bool CanCollect() const override { return !owned; }
    float RewardWeight() const override { return weight; }
    std::string RewardType() const override { return "Skin"; }
    std::string Text() const override { return id; }
    // Records the multiplier in force during the call. CollectValue puts RewardMultiplier back
    // afterwards, so a test can't read it from the reward later and needs this copy.
    void Collect() override {
        owned = true;
        ++collects;
        multiplierSeen = RewardMultiplier;
    }
    void UnCollect() override { owned = false; }
};

// The id also serves as the text. A reward made here starts out collectable, and its
// RewardMultiplier stays as the base class sets it unless a test changes it.
std::shared_ptr<OnceReward> Once(const std::string& id, float weight = 0) {
    auto reward = engine::ScriptableObject::CreateInstance<OnceReward>();
    reward->id = id;
    reward->weight = weight;
    return reward;
}

class Rewards : public qvtest::SavedServicesFixture {
protected:
    void SetUp() override {
        SavedServicesFixture::SetUp();
        config = engine::ScriptableObject::CreateInstance<CurrencyDataConfig>();
        // A zero default makes each test start from an empty balance, which is why the tests can
        // compare absolute sums such as 150 or 255.
        config->defaultValue = 0;
        // The lambda holds this fixture's pointer and hands out its config, so it must not outlive
        // the fixture; TearDown replaces it with null. A lookup of a type other than
        // CurrencyDataConfig gets null.
        ConfigLookup::SetProvider([this](std::type_index type, const std::string&) -> std::shared_ptr<engine::ScriptableObject> {
            return type == typeid(CurrencyDataConfig) ? config : nullptr;
        });
        coins = engine::ScriptableObject::CreateInstance<MainCurrencyRewardSO>();
        coins->amountToAdd = 50;
    }
    void TearDown() override {
        // The provider goes first, while the fixture it points to still exists, and then the base
        // class tears down its own part.
        ConfigLookup::SetProvider(nullptr);
        SavedServicesFixture::TearDown();
    }
    static double Balance() { return MainMoneyHandler::Instance()->Balance(); }

    std::shared_ptr<CurrencyDataConfig> config;
    std::shared_ptr<MainCurrencyRewardSO> coins;
};

} // namespace

TEST_F(Rewards, CollectValueGrantsAtTheValueAndRestoresTheMultiplier) {
    // 50 coins at a value of 3 give 150. The multiplier holds for this one call only: it reads 1
    // again afterwards, and the text still shows the plain 50.
    coins->CollectValue(3);
    EXPECT_DOUBLE_EQ(Balance(), 150.0);
    EXPECT_DOUBLE_EQ(coins->RewardMultiplier, 1.0);
    EXPECT_EQ(coins->Text(), "50");

    // An entity collects its reward at its value; the additional amount is added on top.
    coins->SetAdditionalAmount(5);
    // The balance goes from 150 to 255, a gain of 105 = 50 * 2 + 5. The extra 5 is therefore not
    // multiplied; otherwise the gain would be 110.
    CommonRewardEntity{2, coins}.Collect();
    EXPECT_DOUBLE_EQ(Balance(), 255.0);
    CommonRewardEntity{2, nullptr}.Collect(); // nothing to grant
    EXPECT_DOUBLE_EQ(Balance(), 255.0);
}

TEST_F(Rewards, ListAndGroupPicksAreGrantedAtTheirOwnMultiplier) {
    auto list = engine::ScriptableObject::CreateInstance<ListRewardSO>();
    list->_rewards = {coins};
    // The pick pays 50 and not 50 * 4 = 200, because the value applies to the list itself and the
    // pick keeps its own multiplier of 1.
    list->CollectValue(4);
    EXPECT_DOUBLE_EQ(Balance(), 50.0) << "the list's multiplier is not passed to its pick";
    EXPECT_DOUBLE_EQ(list->RewardMultiplier, 1.0);

    auto skin = Once("red");
    // A multiplier that differs from both the default 1 and the group's 10 shows which of the
    // three reaches the skin.
    skin->RewardMultiplier = 2;
    auto group = engine::ScriptableObject::CreateInstance<GroupRewardSO>();
    group->_rewards = {coins, skin};
    // A group grants each of its picks: the coins add 50 to the 50 from the list, and the skin
    // sees its own 2 rather than the group's 10.
    group->CollectValue(10);
    EXPECT_DOUBLE_EQ(Balance(), 100.0);
    EXPECT_EQ(skin->collects, 1);
    EXPECT_DOUBLE_EQ(skin->multiplierSeen, 2.0);
    // Undoing reaches the same picks: the 50 coins are taken back, from 100 to 50, and the skin is
    // collectable again.
    group->UnCollect();
    EXPECT_DOUBLE_EQ(Balance(), 50.0);
    EXPECT_FALSE(skin->owned);
}

TEST_F(Rewards, AListPicksTheFirstCollectableAndPicksAnewAfterEachCollect) {
    auto red = Once("red"), blue = Once("blue"), fallback = Once("fallback");
    auto list = engine::ScriptableObject::CreateInstance<ListRewardSO>();
    list->_rewards = {red, blue};
    list->_defaultReward = fallback;
    // Id and RewardType are answered by the current pick, so reading them already settles on red,
    // the first collectable entry.
    EXPECT_EQ(list->Id(), "red");
    EXPECT_EQ(list->RewardType(), "Skin");
    list->Collect();
    EXPECT_TRUE(red->owned);
    EXPECT_EQ(list->Id(), "blue") << "an owned skin is no candidate";
    // This takes blue, the last collectable entry. The default is handed out only once both
    // entries are owned.
    list->Collect();
    EXPECT_EQ(list->Reward(), fallback) << "nothing collectable is left: the default stands in";
    // The search by id covers the default reward as well as the listed ones, and an unknown id
    // gives null.
    EXPECT_EQ(list->GetRewardForId("fallback"), fallback);
    EXPECT_EQ(list->GetRewardForId("green"), nullptr);

    // Ordered and random picking must agree here: the only entry is owned, so neither mode has a
    // candidate and both fall back to the default.
    for (bool random : {false, true}) {
        auto all = engine::ScriptableObject::CreateInstance<ListRewardSO>();
        all->_isRandom = random;
        auto owned = Once("owned");
        owned->owned = true;
        all->_rewards = {owned};
        all->_defaultReward = fallback;
        EXPECT_EQ(all->Reward(), fallback) << random;
    }
}

TEST_F(Rewards, AListWithNothingToPickReadsAsNothing) {
    for (bool random : {false, true}) {
        auto list = engine::ScriptableObject::CreateInstance<ListRewardSO>();
        list->_isRandom = random;
        auto owned = Once("owned");
        owned->owned = true;
        // One entry is owned and the other is null, and no default is set, so both picking modes
        // must skip the two entries and end with no pick.
        list->_rewards = {owned, nullptr};
        EXPECT_EQ(list->Reward(), nullptr) << random;
        EXPECT_FALSE(list->CanCollect());
        // A list without a pick names its type "None", while a group without one gives an empty
        // string, as a later test checks.
        EXPECT_EQ(list->RewardType(), "None");
        EXPECT_EQ(list->Text(), "");
        EXPECT_EQ(list->Id(), "");
        EXPECT_EQ(list->Name(), "");
        EXPECT_EQ(list->Sprite(), nullptr);
        EXPECT_EQ(list->UiElement(), nullptr);
        EXPECT_FLOAT_EQ(list->RewardWeight(), 0.0f);
        // Both calls must do nothing without a pick. The skin staying owned shows that UnCollect
        // does not fall through to the list's entries.
        list->Collect();
        list->UnCollect();
        EXPECT_TRUE(owned->owned);
    }
}

TEST_F(Rewards, ARememberingGroupKeepsItsPickUntilItIsCollectedAndSharesItByGroupId) {
    auto red = Once("red"), blue = Once("blue"), green = Once("green");
    // The groups made here share the same three skins and the same id, so collecting a skin
    // through one of them changes what the others can pick.
    auto make = [&] {
        auto group = engine::ScriptableObject::CreateInstance<GroupRewardSO>();
        group->_shouldRememberReward = true;
        group->_groupId = "chest";
        group->_rewards = {red, blue, green};
        return group;
    };
    auto first = make();
    // Asking for the pick is what stores it: the id is written under "chest" by this call, before
    // anything is collected.
    EXPECT_EQ(first->Reward(), red);
    EXPECT_EQ(GroupRewardSOSaveData::RememberedIds()["chest"], "red");
    // Another group of the same id picks what was remembered, even when it is not its first.
    GroupRewardSOSaveData::RememberedIds()["chest"] = "green";
    // This group has no pick of its own yet, so it takes the stored green although red comes first
    // in its list and is still collectable.
    auto second = make();
    EXPECT_EQ(second->Reward(), green);
    EXPECT_EQ(second->Reward(), green);
    EXPECT_EQ(first->Reward(), red) << "a group's own pick stands while collectable";

    // Collecting green directly, not through the group, is enough: the group checks its pick on
    // the next read, finds it no longer collectable, and picks and stores again.
    green->Collect();
    EXPECT_EQ(second->Reward(), red) << "then the first collectable one";
    EXPECT_EQ(GroupRewardSOSaveData::RememberedIds()["chest"], "red");
    red->Collect();
    blue->Collect();
    EXPECT_EQ(second->Reward(), nullptr);
    // With nothing left to pick the entry stays under its key with an empty id. After the relaunch
    // below the key itself is gone.
    EXPECT_EQ(GroupRewardSOSaveData::RememberedIds()["chest"], "");

    // Picks last for the run only.
    Relaunch();
    EXPECT_FALSE(GroupRewardSOSaveData::RememberedIds().ContainsKey("chest"));
    auto empty = engine::ScriptableObject::CreateInstance<GroupRewardSO>();
    EXPECT_EQ(empty->Reward(), nullptr);
    EXPECT_FALSE(empty->CanCollect());
    EXPECT_EQ(empty->RewardType(), "");
}

TEST_F(Rewards, TheElementAndIconAreChosenByTheElementsTag) {
    auto tagged = [](const std::string& tag) {
        auto* element = engine::GameObject::Create("Element " + tag)->AddComponent<RewardUIElementBase>();
        element->_tag = tag;
        // The asset keeps a template alive; here the scene object lives for the test.
        return std::shared_ptr<RewardUIElementBase>(element, [](RewardUIElementBase*) {});
    };
    auto own = tagged(""), big = tagged("big"), emptyTagged = tagged("");
    // Two separate icons let the checks tell by pointer whether the reward's own icon or an
    // additional one came back.
    auto icon = std::make_shared<engine::Sprite>(), bigIcon = std::make_shared<engine::Sprite>();
    coins->_uiElement = own;
    coins->_sprite = icon;
    // The order matters. The entry with an empty tag would win if the empty tag were looked up
    // here, and the "big" entry without an icon stands before the one that has it.
    coins->_additionalUiInfos = {{emptyTagged, bigIcon}, {big, nullptr}, {big, bigIcon}};

    EXPECT_EQ(coins->GetUiElement(RewardUiElementTag::Empty), own) << "the empty tag is the reward's own";
    EXPECT_EQ(coins->GetSprite(""), icon);
    EXPECT_EQ(coins->GetUiElement("big"), big);
    EXPECT_EQ(coins->GetSprite("big"), icon) << "the first match has no icon: the reward's own";
    // An unknown tag falls back to the reward's own element, while TryGetUiInfo below reports the
    // same tag as not found.
    EXPECT_EQ(coins->GetUiElement("small"), own);
    const RewardUiInfo* info = nullptr;
    EXPECT_FALSE(coins->TryGetUiInfo(info, "small"));
    EXPECT_EQ(info, nullptr);
}

TEST_F(Rewards, BestAndWorstPicksOrderTheCollectableByWeight) {
    // Two equal weights test the order of ties, and the heaviest reward is owned, so it would show
    // up in the results if collectability were not checked.
    auto a = Once("a", 3), b = Once("b", 1), c = Once("c", 3), d = Once("d", 5);
    d->owned = true;
    const std::vector<std::shared_ptr<OnceReward>> all = {a, b, nullptr, c, d};
    // The candidates are a (3), b (1) and c (3). The best two are a and c, and equal weights keep
    // their order in the input.
    EXPECT_EQ(ResourceUtils::BestReward(all, 2), (std::vector<std::shared_ptr<OnceReward>>{a, c}));
    // A count above the number of candidates returns all three, lightest first, and the null entry
    // and the owned d are left out.
    EXPECT_EQ(ResourceUtils::WorstReward(all, 10), (std::vector<std::shared_ptr<OnceReward>>{b, a, c}));
    EXPECT_TRUE(ResourceUtils::BestReward(all, -1).empty());
}

TEST_F(Rewards, AnElementWithoutExtensionsCollectsAtOnceAndSwitchesOffItsPendingLook) {
    // The two settings differ in when the switch happens around the collect. Without extensions
    // both must end in the same state, so one set of checks serves both.
    for (auto when : {RewardUIElementBase::CollectSwitchType::Before, RewardUIElementBase::CollectSwitchType::After}) {
        auto* go = engine::GameObject::Create("Element");
        auto* pending = engine::GameObject::Create("Pending");
        auto* element = go->AddComponent<RewardUIElementBase>();
        element->_collectSwitch = when;
        element->_collectSwitcher.enabledSceneObjects = {pending};
        auto entity = std::make_shared<CommonRewardEntity>(CommonRewardEntity{2, coins});
        element->Initialize(entity, nullptr);
        EXPECT_TRUE(pending->activeSelf());
        EXPECT_FALSE(element->IsComplete) << "no show animation: complete only when skipped";
        int shown = 0;
        // The second Initialize gets the bare reward. Dropping the entity matters for the money:
        // the collect below pays 50, not the entity's 2 * 50 = 100.
        element->Initialize(coins, [&] { ++shown; });
        EXPECT_EQ(element->RewardEntity(), nullptr) << "a reused element drops the earlier entity";
        element->ForceSkip();
        // The second skip must not run the shown callback again, so the count stays at 1.
        element->ForceSkip();
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(element->IsComplete);

        std::vector<std::string> order;
        element->OnCollected.Subscribe([&](RewardUIElementBase* which) { order.push_back(which == element ? "event" : "?"); });
        // The balance carries over between the two rounds of the loop, so the gain is measured
        // against this value and not against zero.
        const double before = Balance();
        auto task = element->Collect(true, [&] { order.push_back("callback"); });
        // With nothing to wait for, the task is finished when Collect returns, so the checks below
        // need no frames to pass.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(order, (std::vector<std::string>{"event", "callback"}));
        EXPECT_DOUBLE_EQ(Balance(), before + 50) << "the reward's own collect";
        EXPECT_FALSE(pending->activeSelf());
    }
}
