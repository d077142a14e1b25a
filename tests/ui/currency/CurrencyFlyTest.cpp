// The custom currency fly into a real panel and currency: overlapping plays each end once with
// their own callbacks while the balance text counts up; a hide takes every object back and
// still ends the plays; a play with nothing to fly ends at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/TextUniversal.h"
#include "ui/currency/CurrencyFixture.h"
#include "ui/currency/CurrencyCustomFly.h"
#include "ui/currency/CurrencyUiController.h"

using namespace qv;
using engine::GameObject;

namespace {

class CurrencyFly : public qvtest::CurrencyFixture {
protected:
    void SetUp() override {
        CurrencyFixture::SetUp();

        GameObject* go = engine::RectTransform::Create("MoneyPanel")->gameObject();
        shown = go->AddComponent<engine::Text>();
        auto* text = go->AddComponent<TextUniversal>();
        text->SetComponents(shown, nullptr);
        panel = go->AddComponent<CurrencyTextualUiController>();
        panel->_infoReward = engine::ScriptableObject::CreateInstance<MainCurrencyRewardSO>();
        panel->_currencyText = text;
        panel->_shouldSimplifyText = false;

        coin = engine::RectTransform::Create("Coin")->gameObject()->AddComponent<CurrencyUiObject>();
        icon = engine::RectTransform::Create("Icon", go->transform());
        icon->SetPosition({300, 500, 0});
        settings = engine::ScriptableObject::CreateInstance<CurrencyCustomFlyAnimationSettings>();
        settings->CurrencyTemplate = coin;
        settings->CurrencyObjectsCount = 3;
        settings->DelayBeforePush = 0.1f;
        settings->DelayBetweenPushObjects = 0.1f;
        settings->PushDuration = 0.2f;
        settings->SpreadOutDuration = 0.05f;
        settings->SpreadOutRadius = 20;
        settings->SpreadOutScaleTweenInfo.Duration = 0.05f;
        settings->SpreadOutScaleTweenInfo.Value = {1, 1, 1};
        settings->TargetInteractScale = 1.2f;
        settings->TargetInteractDuration = 0.05f;

        fly = go->AddComponent<CurrencyCustomFlyAnimationController>();
        fly->SetSpawnCurrencyRoot(go->transform());
        fly->SetTargetCurrencyPoint(icon);
        fly->_animationInfo = settings;
        fly->Create();
        panel->_animationController = fly;
        panel->Create();
        panel->Show();
    }
    // Adds to the balance without telling the displays, and flies it in; the first arrival
    // tells them, as the reward display does.
    void Grant(double amount, const std::string& name) {
        MainMoneyHandler::Instance()->CollectWithoutUpdateBalance(amount);
        CurrencyAnimationSpawnInfo info;
        info.SpawnPosition = {0, 0, 0};
        panel->PlayCurrencyAnimation(
            info, [this, name] { calls.push_back(name + " end"); },
            [this, name] {
                calls.push_back(name + " first");
                MainMoneyHandler::Instance()->RefreshBalance();
            });
    }

    engine::Text* shown = nullptr;
    CurrencyTextualUiController* panel = nullptr;
    CurrencyUiObject* coin = nullptr;
    engine::RectTransform* icon = nullptr;
    std::shared_ptr<CurrencyCustomFlyAnimationSettings> settings;
    CurrencyCustomFlyAnimationController* fly = nullptr;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(CurrencyFly, OverlappingPlaysEachEndOnceWhileTheBalanceCountsUp) {
    engine::Time::SetTimeScale(0); // everything here runs on real time
    EXPECT_EQ(shown->text, "100");
    Grant(50, "A");
    EXPECT_EQ(fly->FlyingCount(), 3);
    Seconds(0.1);
    Grant(30, "B");
    EXPECT_EQ(fly->FlyingCount(), 6);
    EXPECT_EQ(shown->text, "100") << "nothing shown before the first coin arrives";

    // A's coins arrive at 0.3, 0.4 and 0.5 s, B's at 0.4, 0.5 and 0.6 s.
    Seconds(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"A first"}));
    EXPECT_NE(shown->text, "180");
    Seconds(0.35);
    EXPECT_EQ(calls, (std::vector<std::string>{"A first", "B first", "A end", "B end"}));
    EXPECT_EQ(fly->FlyingCount(), 0);
    Seconds(0.6);
    EXPECT_EQ(shown->text, "180");
    EXPECT_EQ(calls.size(), 4u) << "each callback once";
}

TEST_F(CurrencyFly, HidingTakesEveryCoinBackAndStillEndsThePlays) {
    Grant(50, "A");
    Seconds(0.15);
    Grant(30, "B");
    fly->Hide();
    EXPECT_EQ(fly->FlyingCount(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"A first", "A end", "B first", "B end"}));
    Seconds(1);
    EXPECT_EQ(calls.size(), 4u) << "nothing more after the hide";

    // The coins went back to their pool: a new play reuses them and flies as before.
    calls.clear();
    Grant(10, "C");
    Seconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"C first", "C end"}));
}

TEST_F(CurrencyFly, NothingToFlyEndsAtOnceInOrder) {
    CurrencyAnimationSpawnInfo info;
    info.ShouldOverrideSpawnCount = true;
    info.OverridenSpawnCount = 0;
    panel->PlayCurrencyAnimation(info, [&] { calls.push_back("end"); }, [&] { calls.push_back("first"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "end"}));

    calls.clear();
    fly->gameObject()->SetActive(false);
    Grant(5, "Off");
    EXPECT_EQ(calls, (std::vector<std::string>{"Off first", "Off end"})) << "an inactive fly ends at once";
}
