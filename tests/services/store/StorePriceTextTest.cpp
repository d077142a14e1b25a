// Price texts of the store flow: the store's localised text with a decimal point, the
// invariant numbers of reports and the full-price text, whatever the machine's locale; and the
// receipt read defensively.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "services/store/InAppManager.h"
#include "services/store/InAppPriceOffsetComponent.h"
#include "services/store/StorePriceText.h"
#include "support/CommaLocale.h"

using namespace qv;

TEST(StorePriceText, OnlyTheDecimalSeparatorBecomesAPoint) {
    struct Case {
        const char* text;
        double price;
        const char* expected;
    };
    const Case cases[] = {
        {"4,99 €", 4.99, "4.99 €"},
        {"$4.99", 4.99, "$4.99"},
        {"1,299.00", 1299, "1,299.00"},      // the comma groups: it stays
        {"1.299,00 €", 1299, "1.299.00 €"},  // only the decimal separator changes
        {"R$ 12,5", 12.5, "R$ 12.5"},
        {"1,299 ₸", 1299, "1,299 ₸"},        // three digits after a lone comma: the price says grouping
        {"1,299 KD", 1.299, "1.299 KD"},     // ... or decimals
        {"1,299,000 ₫", 1299000, "1,299,000 ₫"},
        {"Free", 0, "Free"},
        {"", 0, ""},
        {"¥500", 500, "¥500"},
    };
    for (const Case& c : cases) EXPECT_EQ(StorePriceText::WithDecimalPoint(c.text, c.price), c.expected) << c.text;
}

TEST(StorePriceText, NumbersAreInvariantUnderACommaLocale) {
    struct Restore {
        ~Restore() { std::setlocale(LC_ALL, "C"); }
    } restore;
    if (!qvtest::SwitchToCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma";
    EXPECT_EQ(StorePriceText::Invariant(4.99f), "4.99");
    EXPECT_EQ(StorePriceText::Invariant(5.f), "5");
    EXPECT_EQ(StorePriceText::TwoDecimals(1299), "1299.00");
    EXPECT_EQ(StorePriceText::TwoDecimals(4.996), "5.00");
    EXPECT_EQ(StorePriceText::TwoDecimals(0.5), "0.50");
    EXPECT_EQ(StorePriceText::TwoDecimals(std::numeric_limits<double>::quiet_NaN()), "0.00");
    // A struck-through full price: 15 % of 4.99 rounded up to a whole unit.
    EXPECT_EQ(InAppPriceOffsetComponent::FullPriceText("$4.99", 4.99f, 0.15f, 1), "$5.99");
    EXPECT_EQ(InAppPriceOffsetComponent::FullPriceText("4.99 €", 4.99f, 0.5f, 5), "9.99 €");
    EXPECT_EQ(InAppPriceOffsetComponent::FullPriceText("$4.99", 4.99f, 0.15f, 0), "$5.99") << "a step of 0 counts as 1";
}

TEST(StorePriceText, ReceiptsAreReadDefensively) {
    const auto good = InAppManager::ReadReceipt(R"({"Store":"S","TransactionID":"T","Payload":"{\"json\":1}"})");
    EXPECT_EQ(good.Store, "S");
    EXPECT_EQ(good.TransactionID, "T");
    EXPECT_EQ(good.Payload, "{\"json\":1}");
    for (const char* hostile : {"", "not json", "[1,2]", "{\"Payload\": 7}", "{\"Payload\": null}", "{\"Store\": {\"a\": 1}}",
                                "{\"Payload\": \"x\"", "\xff\xfe"}) {
        const auto receipt = InAppManager::ReadReceipt(hostile);
        EXPECT_TRUE(receipt.Payload.empty() && receipt.Store.empty() && receipt.TransactionID.empty()) << hostile;
    }
}
