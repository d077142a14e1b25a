// The economy's fixture screen in the pack, booted as the executable boots: a reward display
// element collects into the currency's save data at once while the universal screen's panel
// counts up only when the first coin lands, and a spend button greys out below its price and
// pays when tapped. Also: a reward whose currency has no panel completes at once, a reused
// element grants only its new reward, an element showing a reward that is no currency collects
// it itself, and a rounded entity value is shown and granted as rounded.
#include <gtest/gtest.h>
#include "support/ContentPackBoot.h"

#include <memory>
#include <string>
#include <vector>

#include "core/content/ComponentUtils.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/prices/SpendButton.h"
#include "economy/prices/SpendSettingsBase.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "economy/rewards/CurrencyRewardUiExt.h"
#include "economy/rewards/RewardUIElementBase.h"
#include "gameplay/screens/MenuScreen.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "save/QuorvalenSave.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/currency/CurrencyUiController.h"
#include "ui/screens/CommonUniversalScreen.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

// A currency the universal screen has no panel for.
class GoldRewardSO : public MainCurrencyRewardSO {
public:
    std::string RewardType() const override { return "Gold"; }
};

// A reward that is no currency, as a skin is.
class BadgeReward : public RewardSO {
public:
    int collects = 0;
    bool CanCollect() const override { return true; }
    float RewardWeight() const override { return 0; }
    std::string RewardType() const override { return "Skin"; }
    std::string Text() const override { return "7"; }
    void Collect() override { ++collects; }
    void UnCollect() override {}
};

class EconomyPackTest : public qvtest::ContentPackBoot {
protected:
    EconomyPackTest() : ContentPackBoot("qv_economypack") {}

    void SetUp() override {
        ContentPackBoot::SetUp();
        StartAtTheMenu();
        if (HasFatalFailure()) return;
        script = &engine::InputServer::Get().UseScripted();
        auto fixture = engine::Resources::Load<engine::GameObject>("Screens/Fixtures/EconomyFixture");
        ASSERT_NE(fixture, nullptr);
        screen = engine::Instantiate(fixture.get(), ScreensManager::Instance()->screensTransform.Get());
        element = screen->GetComponentInChildren<RewardUIElementBase>();
        button = screen->GetComponentInChildren<SpendButton>();
        ASSERT_NE(element, nullptr);
        ASSERT_NE(button, nullptr);
        button->Create();
        button->Show();
        universal = ScreensManager::Instance()->GetUniversalScreen<CommonUniversalScreen>();
        ASSERT_NE(universal, nullptr);
    }

    bool Tap(engine::Transform* target) { return TapCentre(*script, target); }
    CurrencyUiController* Panel(const std::string& type) const {
        CustomCurrencyAnimateInfo entry;
        return universal->TryGetCurrency(type, entry) ? entry.UiController.Get() : nullptr;
    }
    static double SavedMain() { return QuorvalenSave::Instance()->GetData<MainCurrencySaveData>()->Balance; }
    engine::Color ButtonColour() const { return button->GetComponent<engine::Image>()->color; }
    std::string ButtonText() const {
        return ComponentUtils::FindDeepChild(button->transform(), "Label")->gameObject()->GetComponent<engine::Text>()->text;
    }
    std::string ElementText() const {
        return ComponentUtils::FindDeepChild(element->transform(), "Amount")->gameObject()->GetComponent<engine::Text>()->text;
    }
    bool FrameShown() const { return ComponentUtils::FindDeepChild(element->transform(), "Frame")->gameObject()->activeSelf(); }
    // Collects and runs the frames until the collect has ended.
    bool CollectAndWait(bool& done) {
        done = false;
        element->Collect(true, [&done] { done = true; });
        return RunUntil([&] { return done; }, 600);
    }

    engine::ScriptedInput* script = nullptr;
    engine::GameObject* screen = nullptr;
    RewardUIElementBase* element = nullptr;
    SpendButton* button = nullptr;
    CommonUniversalScreen* universal = nullptr;
};

} // namespace

TEST_F(EconomyPackTest, TheElementCollectsIntoTheSaveDataAndTheButtonGreysBelowItsPrice) {
    engine::LogCapture log(true);
    MainMoneyHandler* money = MainMoneyHandler::Instance();
    ASSERT_DOUBLE_EQ(money->Balance(), 0.0) << "the pack's start balance";
    // The template's colours: green while the price can be paid, grey while not.
    const engine::Color lit{0.16f, 0.7f, 0.36f, 1}, grey{0.45f, 0.47f, 0.5f, 1};
    EXPECT_EQ(ButtonText(), "100");
    EXPECT_EQ(ButtonColour(), grey) << "grey below its price";

    auto reward = engine::Resources::Load<RewardSO>("Configs/Rewards/Main currency reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->UiElement()->gameObject()->GetName(), "RewardElement") << "the reward names its element";
    auto entity = std::make_shared<CommonRewardEntity>(CommonRewardEntity{120, reward});
    element->Initialize(entity, nullptr);
    element->ForceSkip();
    EXPECT_TRUE(element->IsComplete);
    EXPECT_EQ(ElementText(), "120");
    EXPECT_TRUE(FrameShown());

    // The balance changes at once; the panel hears of it when the first coin lands.
    std::vector<std::pair<double, double>> events;
    std::vector<double> savedAtEvent;
    money->UpdateBalance.Subscribe([&](CurrencyUpdateData data) {
        events.push_back({data.newBalance, data.oldBalance});
        savedAtEvent.push_back(SavedMain());
    });
    bool done = false;
    element->Collect(true, [&done] { done = true; });
    EXPECT_DOUBLE_EQ(SavedMain(), 120.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(done);
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }, 600));
    EXPECT_FALSE(done) << "the first coin lands before the fly ends";
    ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::pair<double, double>{120, 0}));
    EXPECT_DOUBLE_EQ(savedAtEvent[0], 120.0);
    EXPECT_FALSE(FrameShown()) << "collected";
    Frames(60);
    EXPECT_DOUBLE_EQ(Panel("Main")->LastBalance(), 120.0);

    // Enough now: the button lights, a tap pays, and it greys again.
    EXPECT_EQ(ButtonColour(), lit);
    ASSERT_TRUE(Tap(button->transform()));
    EXPECT_DOUBLE_EQ(SavedMain(), 20.0);
    EXPECT_EQ(ButtonColour(), grey);
    ASSERT_TRUE(Tap(button->transform()));
    EXPECT_DOUBLE_EQ(SavedMain(), 20.0) << "below the price a tap pays nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
        << (log.Messages(engine::LogLevel::Error).empty() ? "" : log.Messages(engine::LogLevel::Error).front());
}

TEST_F(EconomyPackTest, ACurrencyWithoutAPanelAReusedElementAndARewardThatIsNoCurrency) {
    MainMoneyHandler* money = MainMoneyHandler::Instance();
    int events = 0;
    money->UpdateBalance.Subscribe([&](CurrencyUpdateData) { ++events; });

    // No panel for the type: the collect completes at once and the balance is told at once.
    auto gold = engine::ScriptableObject::CreateInstance<GoldRewardSO>();
    gold->amountToAdd = 5;
    element->Initialize(gold, nullptr);
    bool done = false;
    element->Collect(true, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(events, 1);
    EXPECT_DOUBLE_EQ(money->Balance(), 5.0);

    // Reused for the premium currency: only the premium reward is granted, by its own panel.
    auto premium = engine::Resources::Load<RewardSO>("Configs/Rewards/Premium currency reward");
    element->Initialize(std::make_shared<CommonRewardEntity>(CommonRewardEntity{12.6, premium}), nullptr);
    element->_valueRoundType = ValueRoundType::Round;
    element->Refresh();
    EXPECT_EQ(ElementText(), "13");
    EXPECT_DOUBLE_EQ(element->RewardEntity()->Value, 13.0) << "the entity keeps the shown value";
    ASSERT_TRUE(CollectAndWait(done));
    EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), 13.0);
    EXPECT_DOUBLE_EQ(money->Balance(), 5.0);
    EXPECT_EQ(events, 1);

    // A reward that is no currency: the extension leaves the collect to the element.
    auto badge = engine::ScriptableObject::CreateInstance<BadgeReward>();
    element->Initialize(badge, nullptr);
    std::shared_ptr<CurrencyRewardUiExt> ext;
    ASSERT_TRUE(element->TryGetExt(ext));
    EXPECT_EQ(ext->CurrencyReward(), nullptr);
    ASSERT_TRUE(CollectAndWait(done));
    EXPECT_EQ(badge->collects, 1);
    EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), 13.0);

    // Without asking for the reward, nothing is granted and the collect still ends.
    element->Initialize(premium, nullptr);
    done = false;
    element->Collect(false, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), 13.0);

    // Destroyed while its coins fly: the balance was granted and no callback reaches it.
    element->Initialize(premium, nullptr);
    done = false;
    element->Collect(true, [&done] { done = true; });
    engine::DestroyImmediate(screen);
    Frames(180);
    EXPECT_DOUBLE_EQ(PremiumMoneyHandler::Instance()->Balance(), 14.0);
    EXPECT_FALSE(done);
}
