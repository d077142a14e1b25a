/*
 * Checks that versions compare part by part as numbers, with missing, empty or non-numeric parts
 * counting as 0, so "1.10" is newer than "1.9".
 */
#include <gtest/gtest.h>

#include "save/AppVersion.h"

using namespace qv;

TEST(AppVersion, ComparisonTable) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"1.2", "1.2.0", 0}, {"1.2", "1.10", -1}, {"1.9", "1.10", -1}, {"2", "1.99.99", 1},
        {"", "0", 0},        {"1.2.3-beta", "1.2.0", 0}, {"1..2", "1.0.2", 0}, {"1.2", "1.2.1", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(AppVersion(c.a).CompareTo(AppVersion(c.b)), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(AppVersion("1").CompareTo(nullptr), 1);
    EXPECT_EQ(AppVersion("1.2.3-beta").Numbers(), (std::vector<int>{1, 2, 0}));
    // The range leaves out its lower end and takes in its upper one: going from 1.9 to 1.10, the
    // version 1.10 counts and 1.9 does not.
    EXPECT_TRUE(AppVersionUtils::IsUpgrade(AppVersion("1.10"), AppVersion("1.9"), AppVersion("1.10")));
    EXPECT_FALSE(AppVersionUtils::IsUpgrade(AppVersion("1.9"), AppVersion("1.9"), AppVersion("1.10")));
}
