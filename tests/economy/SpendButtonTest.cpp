// The spend button: it shows its price, is switched off while the price cannot be paid and on
// again when the payer can, pays its fixed value on click (the failure reaching its extensions),
// drops the fixed value on hide, shows its zero text, and asks a shared growing price at its
// own multiplier.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/PricesFixture.h"
#include "economy/prices/CommonSpendInfo.h"
#include "economy/prices/CurrencySpendSettings.h"
#include "economy/prices/SpendButton.h"
#include "economy/prices/SpendForAdSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/TextUniversal.h"

using namespace qv;

namespace {

// Drives a button built in memory through price, balance and click changes, and judges it by its
// label text and by two recorders. Make wires the price and the recorders and calls Create, then a
// test calls Show before it expects anything of the button. From there control comes from outside:
// a balance set on a currency handler, a new price, or a click raised on the inner button. The
// switch recorder keeps the history that Lit reads, and the extension recorder keeps the values of
// failed payments. The handlers are singletons, so buttons in one test share the same balances.
class RecordingSwitch : public SwitchableUiElementBase {
public:
    std::vector<bool> states;
    void SetActivity(bool isActive) override { states.push_back(isActive); }
};

// Failed values are kept as a list rather than a flag, so a test can check both the amount
// reported and that it was reported once.
class RecordingExt : public SpendButtonExt {
public:
    std::vector<double> failures;
    int shows = 0, hides = 0;
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    void FailSpend(double value) override { failures.push_back(value); }
};

class SpendButtons : public economytest::PricesFixture {
protected:
    // The fields must be filled before Create runs, and the button is returned without being
    // shown. The label is made before the icon because Shown reads child 0. Each call replaces
    // ext, so after several calls it belongs to the last button made.
    SpendButton* Make(const std::shared_ptr<SpendSettingsBase>& price) {
        auto* root = engine::RectTransform::Create("SpendButton")->gameObject();
        root->AddComponent<engine::Image>();
        root->AddComponent<engine::Button>();
        auto* label = engine::RectTransform::Create("Label", root->transform())->gameObject();
        auto* text = label->AddComponent<engine::Text>();
        auto* universal = label->AddComponent<TextUniversal>();
        universal->SetComponents(text, nullptr);
        auto* button = root->AddComponent<SpendButton>();
        auto* lamp = root->AddComponent<RecordingSwitch>();
        button->_spendText = universal;
        button->_switchable = lamp;
        button->_spendImage = engine::RectTransform::Create("Icon", root->transform())->gameObject()->AddComponent<engine::Image>();
        button->_spendSettings = price;
        ext = std::make_shared<RecordingExt>();
        button->_exts = {ext};
        button->Create();
        return button;
    }
    // Only the latest state counts. A button that never reported one reads as dark, so a true
    // result also proves that the switch was driven.
    static bool Lit(SpendButton* button) {
        auto* lamp = button->gameObject()->GetComponent<RecordingSwitch>();
        return !lamp->states.empty() && lamp->states.back();
    }
    static std::string Shown(SpendButton* button) {
        return button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text;
    }
    // Raises the click event directly, without any input handling, so a click can be tried on a
    // greyed or hidden button too.
    static void Tap(SpendButton* button) { button->Button()->onClick.Invoke(); }

    std::shared_ptr<RecordingExt> ext;
};

// Sets the price asset's own value, the one shown until SetSpendValue puts a fixed value over it.
template <typename T> std::shared_ptr<T> Price(double value) {
    auto price = engine::ScriptableObject::CreateInstance<T>();
    price->_spendValue = value;
    return price;
}

} // namespace

TEST_F(SpendButtons, AFixedValueAboveTheBalanceGreysTheButtonAndAClickFails) {
    auto* button = Make(Price<SpendMainValueSettingsBase>(10));
    button->Show();
    EXPECT_EQ(Shown(button), "10");
    EXPECT_TRUE(Lit(button));
    // 99 still covers the asset's 10 but is one short of the 100 set next, so adding 1 later tests
    // the exact boundary: a balance equal to the price is enough.
    MainMoneyHandler::Instance()->SetResource(99);
    button->SetSpendValue(100);
    EXPECT_EQ(Shown(button), "100");
    EXPECT_FALSE(Lit(button));
    int successes = 0;
    button->OnSuccess.Subscribe([&] { ++successes; });
    Tap(button);
    // The failure carries the fixed 100, not the asset's 10.
    EXPECT_EQ(ext->failures, std::vector<double>{100});
    EXPECT_EQ(NoMoneyToasts(), 1);
    EXPECT_EQ(successes, 0);
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), 99.0);

    // The balance reaching the price lights the button; a click pays and says so.
    MainMoneyHandler::Instance()->AddResource(1);
    EXPECT_TRUE(Lit(button));
    std::vector<std::string> order;
    button->OnPreSuccess.Subscribe([&] { order.push_back("pre"); });
    button->OnSuccess.Subscribe([&] { order.push_back("success"); });
    Tap(button);
    EXPECT_EQ(order, (std::vector<std::string>{"pre", "success"}));
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), 0.0);
    // Paying took 100 from 100, and the button goes dark again without another Show.
    EXPECT_FALSE(Lit(button));

    // Other code may grey it out too.
    MainMoneyHandler::Instance()->SetResource(1000);
    EXPECT_TRUE(Lit(button));
    // The balance of 1000 still covers the price, so this one named condition is enough to keep
    // the button dark.
    button->CanSpend().SetValue("tutorial", false);
    EXPECT_FALSE(Lit(button));
}

TEST_F(SpendButtons, TheFixedValueIsDroppedOnHide) {
    auto* button = Make(Price<SpendMainValueSettingsBase>(30));
    button->Show();
    EXPECT_EQ(ext->shows, 1);
    button->SetSpendValue(70);
    button->Hide();
    EXPECT_EQ(ext->hides, 1);
    MainMoneyHandler::Instance()->SetResource(500);
    EXPECT_EQ(Shown(button), "70") << "a hidden button does not follow the balance";
    button->Show();
    // The label kept the old 70 while hidden; Show reads the asset's 30 again, and the click takes
    // 500 down to 470.
    EXPECT_EQ(Shown(button), "30");
    Tap(button);
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), 470.0);
    button->Hide();
    Tap(button);
    EXPECT_DOUBLE_EQ(MainMoneyHandler::Instance()->Balance(), 470.0) << "a hidden button takes no click";
}

TEST_F(SpendButtons, ZeroTextsInfosAndSharedGrowingPrices) {
    // The value is small but not exactly 0, so the zero text must also cover prices that are
    // merely close to zero.
    auto* button = Make(Price<SpendMainValueSettingsBase>(0.0005));
    button->_hasZeroSpendText = true;
    button->_zeroSpendText = "Free";
    button->Show();
    EXPECT_EQ(Shown(button), "Free");

    // An info brings price, value and icon (the currency's icon when it has none of its own).
    auto premium = Price<SpendPremiumValueSettings>(0);
    auto icon = std::make_shared<engine::Sprite>();
    currencies[1]->sprite = icon;
    // Applied to a button already shown, so the label, icon and light must change without another
    // Show. The 4 comes from the info, as the asset's own value is 0.
    button->SetSpendInfo(CommonSpendInfo{4, premium, nullptr, currencies[1]});
    EXPECT_EQ(button->SpendSettings(), premium);
    EXPECT_EQ(button->_spendImage->sprite, icon);
    EXPECT_EQ(Shown(button), "4");
    EXPECT_TRUE(Lit(button));
    PremiumMoneyHandler::Instance()->SetResource(3);
    EXPECT_FALSE(Lit(button)) << "the button follows its new payer";
    // Emptying the former currency first shows that it no longer counts: 4 premium against a price
    // of 4 lights the button alone.
    MainMoneyHandler::Instance()->SetResource(0);
    PremiumMoneyHandler::Instance()->SetResource(4);
    EXPECT_TRUE(Lit(button));

    // Two sections' buttons on one growing price each cost their own step.
    auto growing = engine::ScriptableObject::CreateInstance<IncreasedSpendMainValueSettings>();
    growing->_mainCurrencyValue = 100;
    growing->_increaseDeltaValue = 50;
    auto* first = Make(growing);
    auto* second = Make(growing);
    first->SetSpendOffsetMultiplier(3);
    second->SetSpendOffsetMultiplier(1);
    first->Show();
    second->Show();
    // Base 100 plus 3 steps of 50 gives 250; the other button adds one step and shows 150.
    EXPECT_EQ(Shown(first), "250");
    EXPECT_EQ(Shown(second), "150");
    EXPECT_FLOAT_EQ(growing->SpendOffsetMultiplier, 1.0f) << "nothing written on the shared asset";
}

TEST_F(SpendButtons, AVideoPriceAnswersLaterAndTheButtonRefreshesAfterIt) {
    auto* button = Make(Price<SpendForAdSettings>(0));
    ads->ready = true;
    button->Show();
    EXPECT_EQ(Shown(button), "Free");
    EXPECT_TRUE(Lit(button));
    int successes = 0;
    button->OnSuccess.Subscribe([&] { ++successes; });
    Tap(button);
    // Two clicks leave two requests waiting, and each Answer below settles one: the first
    // succeeds, the second fails with the price's value of 0.
    Tap(button); // the button does not hold back a second click
    // Readiness is dropped before the answer, so the refresh that follows the answer finds no
    // video and darkens the button.
    ads->ready = false;
    ads->Answer(true);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(Lit(button)) << "no video ready any more";
    ads->Answer(false);
    EXPECT_EQ(ext->failures, std::vector<double>{0});

    // A button destroyed while its video plays hears nothing of the answer.
    ads->ready = true;
    button->Show();
    Tap(button);
    // Destruction happens at once, before the answer arrives. The counter is a local of the test,
    // so it can still be read afterwards, while the button pointer must not be used again.
    engine::DestroyImmediate(button->gameObject());
    ads->Answer(true);
    EXPECT_EQ(successes, 1);
}
