// Currency panels: following a real currency while shown, the count-up on real time and its
// interruption, the number text, the key row, the balance switch, and which fly animation a
// request reaches (an unknown key still calls its caller back).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "economy/currencies/CurrencyHandlers.h"
#include "economy/rewards/CurrencyRewardSO.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/TextUniversal.h"
#include "ui/currency/CurrencyFixture.h"
#include "ui/currency/CurrencyAnimationControllerBase.h"
#include "ui/currency/CurrencyUiController.h"
#include "ui/currency/CurrencyUiExt.h"
#include "ui/switchable/SwitchableUiGraphicElements.h"

using namespace qv;
using engine::GameObject;

namespace {

// A fly animation that records what it was asked; the fly kinds themselves come with their
// own tests.
class RecordingFly : public CurrencyAnimationControllerBase {
public:
    // Calls both callbacks before returning, the first-arrival one ahead of the end, so tests can
    // check the order without running frames. Either callback may be empty.
    void Play(const CurrencyAnimationSpawnInfo& info, std::function<void()> animationCallback,
              std::function<void()> firstCollideCallback) override {
        plays.push_back(info.ControllerKey);
        if (firstCollideCallback) firstCollideCallback();
        if (animationCallback) animationCallback();
    }
    void BounceTargetPoint(engine::Transform* point) override { bounced.push_back(point); }
    std::vector<std::string> plays;
    std::vector<engine::Transform*> bounced;
};

// Panels are assembled by hand from real parts, with the fly replaced by a recorder, so a test
// sees both the text on screen and what was asked of the fly.
class CurrencyPanel : public qvtest::CurrencyFixture {
protected:
    void SetUp() override {
        CurrencyFixture::SetUp();
        reward = engine::ScriptableObject::CreateInstance<MainCurrencyRewardSO>();
    }

    // Returns the panel before Create has run, so that a test can still change its fields. The
    // text component comes back through the pointer, and the fly member is set to this panel's
    // recorder.
    CurrencyTextualUiController* TextualPanel(engine::Text** shown) {
        GameObject* go = engine::RectTransform::Create("MoneyPanel")->gameObject();
        *shown = go->AddComponent<engine::Text>();
        auto* text = go->AddComponent<TextUniversal>();
        text->SetComponents(*shown, nullptr);
        auto* panel = go->AddComponent<CurrencyTextualUiController>();
        panel->_infoReward = reward;
        panel->_currencyText = text;
        fly = go->AddComponent<RecordingFly>();
        panel->_animationController = fly;
        return panel;
    }

    std::shared_ptr<MainCurrencyRewardSO> reward;
    RecordingFly* fly = nullptr;
};

} // namespace

// The balance goes 100, 150, 200, 300, 301. The displayed number trails behind it, and LastBalance
// gives the number shown at the moment.
TEST_F(CurrencyPanel, ShownPanelCountsUpOnRealTimeAndAnInterruptedCountContinuesFromTheShownNumber) {
    engine::Text* shown = nullptr;
    CurrencyTextualUiController* panel = TextualPanel(&shown);
    panel->_shouldSimplifyText = false;
    panel->Create();
    panel->Show();
    EXPECT_EQ(shown->text, "100");

    engine::Time::SetTimeScale(0); // the count-up runs on real time
    MainMoneyHandler::Instance()->AddResource(50);
    // The new balance is not displayed at once; the count moves only as frames run.
    EXPECT_EQ(shown->text, "100");
    Seconds(0.2);
    const double midway = panel->LastBalance();
    EXPECT_GT(midway, 100.0);
    EXPECT_LT(midway, 150.0);
    // A second change now: the next count starts from the number shown, not from 150.
    MainMoneyHandler::Instance()->AddResource(50);
    // One frame is enough to tell the two starts apart: a count restarted from 150 would break the
    // upper bound below.
    Frames(1);
    EXPECT_GE(panel->LastBalance(), midway);
    EXPECT_LT(panel->LastBalance(), 150.0);
    Seconds(0.55);
    EXPECT_EQ(shown->text, "200");

    // Hidden: no longer follows, and a running count stops where it is.
    MainMoneyHandler::Instance()->AddResource(100);
    // Stops partway from 200 to 300, so the count is still running when the panel is hidden.
    Seconds(0.1);
    panel->Hide();
    const std::string stopped = shown->text;
    MainMoneyHandler::Instance()->AddResource(1);
    Seconds(1);
    EXPECT_EQ(shown->text, stopped);
    // Shows that the count was really cut short. Had it finished before the hide, the unchanged
    // text above would prove nothing.
    EXPECT_NE(stopped, "300");
}

// Unsimplified numbers lose their fraction toward zero, so -7.5 gives -7 and not -8, and 1e12 is
// held at the largest 32-bit integer. With simplification 1500 becomes 1.5K.
TEST_F(CurrencyPanel, NumberTextFollowsTheFormatAndSimplification) {
    struct Case {
        bool simplify;
        std::string format;
        double balance;
        std::string text;
    };
    const std::vector<Case> cases = {
        {false, "{0}", 123.9, "123"},
        {false, "x{0}", -7.5, "x-7"},
        {false, "{0}", 1e12, "2147483647"},
        {true, "{0}", 1500, "1.5K"},
    };
    engine::Text* shown = nullptr;
    CurrencyTextualUiController* panel = TextualPanel(&shown);
    // Without a count-up the final text is there as soon as Refresh returns, so no frames are
    // needed between the cases.
    panel->_durationOfAccrual = 0;
    panel->Create();
    for (const Case& c : cases) {
        panel->_shouldSimplifyText = c.simplify;
        panel->_currencyTextFormat = c.format;
        panel->Refresh(c.balance, true);
        EXPECT_EQ(shown->text, c.text) << c.balance;
    }
}

// With 2 of 3 keys the first two elements are on at alpha 1 and the third is off at 0.5. The one
// bounced is index 1, the last to be switched on.
TEST_F(CurrencyPanel, KeyRowShowsOneElementPerUnitAndBouncesTheNewest) {
    GameObject* go = engine::RectTransform::Create("Keys")->gameObject();
    GameObject* unit = engine::RectTransform::Create("Key")->gameObject();
    unit->AddComponent<engine::CanvasGroup>();
    auto* unitSwitch = unit->AddComponent<SwitchableUiCanvasGroupElement>();
    // Called by hand once the CanvasGroup is in place, and before Create uses the element as its
    // template.
    unitSwitch->OnValidate();
    auto* panel = go->AddComponent<CurrencyKeysUiController>();
    fly = go->AddComponent<RecordingFly>();
    panel->_animationController = fly;
    panel->_elementTemplate = unitSwitch;
    panel->_createRoot = go->transform();
    panel->_keysCount = 3;
    panel->Create();
    ASSERT_EQ(panel->CreatedElements().size(), 3u);

    panel->Refresh(2, true);
    std::vector<float> alphas;
    for (const auto& element : panel->CreatedElements())
        alphas.push_back(element->GetComponent<engine::CanvasGroup>()->alpha);
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 1.0f, 0.5f}));
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(fly->bounced.size(), 1u);
    EXPECT_EQ(fly->bounced[0], panel->CreatedElements()[1]->transform());
    panel->Refresh(3, false);
    EXPECT_EQ(fly->bounced.size(), 1u) << "no bounce without animation";
}

// A balance of 1 leaves the switch off at alpha 0.5 and 2 turns it on at 1, so reaching the
// minimum is not enough.
TEST_F(CurrencyPanel, BalanceSwitchIsOnStrictlyAboveItsMinimum) {
    engine::Text* shown = nullptr;
    CurrencyTextualUiController* panel = TextualPanel(&shown);
    GameObject* markObject = engine::RectTransform::Create("HasMoney")->gameObject();
    auto* group = markObject->AddComponent<engine::CanvasGroup>();
    auto* mark = markObject->AddComponent<SwitchableUiCanvasGroupElement>();
    mark->OnValidate();
    auto ext = std::make_shared<ZeroSwitchCurrencyUiExt>();
    ext->_hasBalanceSwitch = mark;
    // Attached before Create, like the panel's other parts.
    panel->_exts = {ext};
    panel->Create();
    panel->ApplyNewBalance(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    panel->ApplyNewBalance(2);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// Two recorders on one panel show which of them a request reached. The error log is shared by the
// whole test and never cleared, so its expected size grows from 0 to 2.
TEST_F(CurrencyPanel, FlyRequestsReachTheirKeyAndAnUnknownKeyCallsBackAtOnce) {
    engine::Text* shown = nullptr;
    CurrencyTextualUiController* panel = TextualPanel(&shown);
    auto* chest = panel->gameObject()->AddComponent<RecordingFly>();
    // Registered before Create, after which the panel reports two controllers, this one and its
    // main one.
    panel->_additionalControllers = {{"chest", chest}};
    panel->Create();
    EXPECT_EQ(panel->Controllers().size(), 2u);

    std::vector<std::string> calls;
    auto play = [&](const std::string& key) {
        CurrencyAnimationSpawnInfo info;
        info.ControllerKey = key;
        panel->PlayCurrencyAnimation(info, [&] { calls.push_back("end"); }, [&] { calls.push_back("first"); });
    };
    play("");
    play("chest");
    EXPECT_EQ(fly->plays, (std::vector<std::string>{""}));
    EXPECT_EQ(chest->plays, (std::vector<std::string>{"chest"}));
    EXPECT_TRUE(errors.empty());

    calls.clear();
    play("missing");
    // The caller gets both callbacks in the usual order although nothing flew, so code waiting for
    // the end of the animation is not left hanging. The failure shows only as one logged error
    // naming the key.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "end"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("missing"), std::string::npos);
    // A bounce has no callbacks to make, so an unknown key only adds a second error.
    panel->Bounce(nullptr, "missing");
    EXPECT_EQ(errors.size(), 2u);
    panel->Bounce(nullptr, "");
    EXPECT_EQ(fly->bounced.size(), 1u);
}
