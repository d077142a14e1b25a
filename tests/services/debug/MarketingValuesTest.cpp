// The debug panel's texts to values: the same on every host, a decimal comma locale included,
// and nothing that is not wholly a finite value of the type.
#include <gtest/gtest.h>

#include "QvBuildOptions.h"
#if QV_DEVELOPMENT_TOOLS

#include <clocale>
#include <string>

#include "services/debug/MarketingValues.h"
#include "support/CommaLocale.h"

using namespace qv::marketing;

namespace {

// The parameter picks the locale: false leaves the machine's own in place, true switches to one
// with a decimal comma, so each test body runs once under both.
class MarketingValues : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // A null locale only asks for the current one. The answer is copied into a string because
        // a later setlocale call may overwrite the buffer it points to.
        _previous = std::setlocale(LC_ALL, nullptr);
        // A skip here leaves out the test body, but TearDown still runs and puts the locale back.
        if (GetParam() && !qvtest::SwitchToCommaLocale()) GTEST_SKIP() << "no decimal-comma locale on this machine";
    }
    void TearDown() override { std::setlocale(LC_ALL, _previous.c_str()); }

private:
    std::string _previous;
};

TEST_P(MarketingValues, NumbersReadTheSameInEveryLocale) {
    // "1,5" is refused even where the comma is the locale's decimal sign. "1e400" overflows a
    // double, and 99999999999 fits a double but not a 32-bit int, so only its int is empty.
    const struct {
        const char* text;
        std::optional<double> asDouble;
        std::optional<int> asInt;
    } cases[] = {
        {"100", 100.0, 100},     {"-2", -2.0, -2},           {" 7 ", 7.0, 7},        {"+5", 5.0, 5},
        {"1.5", 1.5, std::nullopt}, {"1,5", std::nullopt, std::nullopt}, {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt}, {"12abc", std::nullopt, std::nullopt}, {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt}, {"1e400", std::nullopt, std::nullopt}, {"++1", std::nullopt, std::nullopt},
        {"99999999999", 99999999999.0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseValue<double>(c.text), c.asDouble);
        EXPECT_EQ(ParseValue<int>(c.text), c.asInt);
    }
    EXPECT_EQ(ParseValue<float>("0.25"), 0.25f);
    // Text is written with a point in both locales and without a needless fraction, so 0.0 gives
    // "0".
    EXPECT_EQ(ValueText(1.5), "1.5");
    EXPECT_EQ(ValueText(0.0), "0");
    EXPECT_EQ(ValueText(2.f), "2");
}

TEST_P(MarketingValues, TogglesReadTrueAndFalseInAnyCase) {
    EXPECT_EQ(ParseValue<bool>("True"), true);
    EXPECT_EQ(ParseValue<bool>("false"), false);
    EXPECT_EQ(ParseValue<bool>(" TRUE "), true);
    // Numbers and other words are no toggles: the result is empty, which differs from a parsed
    // false.
    EXPECT_EQ(ParseValue<bool>("1"), std::nullopt);
    EXPECT_EQ(ParseValue<bool>("yes"), std::nullopt);
    EXPECT_EQ(ValueText(true), "True");
    EXPECT_EQ(ValueText(false), "False");
}

INSTANTIATE_TEST_SUITE_P(Locales, MarketingValues, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("CommaLocale") : std::string("Host"); });

} // namespace

#endif
