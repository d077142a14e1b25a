/*
 * Keyed value lists are checked through their public calls: each test changes a list by key, then
 * reads the merged result, and some also read the text form or count refresh events. A change
 * updates the result before OnValueRefreshed is raised, so a subscriber already reads the new
 * state. Number lists merge by sum and product, bool lists by AND or OR, and the priority list by
 * highest order. Each test builds its own lists, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/values/BoolValuesList.h"
#include "core/values/NumberValuesLists.h"
#include "core/values/PriorityValuesList.h"

using namespace qv;

namespace {

TEST(FloatValuesList, SumsAndMultipliesContributionsByKey) {
    FloatValuesList list;
    int refreshed = 0;
    list.OnValueRefreshed.Subscribe([&] { ++refreshed; });
    list.SetValue("a", 2);
    list.SetValue("b", 3);
    EXPECT_FLOAT_EQ(list.Sum(), 5);
    EXPECT_FLOAT_EQ(list.Multiplication(), 6);
    list.SetValue("a", 4);
    EXPECT_FLOAT_EQ(list.Sum(), 7);
    // AddValue adds to the stored 3 instead of replacing it, giving 4, so the sum goes from 7 to 4
    // + 4 = 8.
    list.AddValue("b", 1, false);
    EXPECT_FLOAT_EQ(list.GetValue("b"), 4);
    EXPECT_FLOAT_EQ(list.Sum(), 8);
    // Three SetValue calls and one AddValue make four events; the reads in between raise none.
    EXPECT_EQ(refreshed, 4);
    EXPECT_FALSE(list.IsChanged().Value());
}

TEST(FloatValuesList, EmptyListReadsZeroForSumAndProductAndUnknownKeysReadDefault) {
    FloatValuesList list;
    EXPECT_FLOAT_EQ(list.Sum(), 0);
    EXPECT_FLOAT_EQ(list.Multiplication(), 0);
    list.SetValue("only", 3);
    list.RemoveValue("only");
    EXPECT_FLOAT_EQ(list.Sum(), 0);
    EXPECT_FLOAT_EQ(list.Multiplication(), 0) << "an empty product is the default, not 1";
    EXPECT_FLOAT_EQ(list.GetValue("missing"), 0);
}

TEST(FloatValuesList, EveryChangeRecomputesOnceEvenWhenTheValueIsTheSame) {
    FloatValuesList list;
    std::vector<float> seenSums;
    std::vector<bool> flagDuringRefresh;
    // Reading inside the event shows that the sum is already recomputed and the changed flag
    // already cleared when subscribers run.
    list.OnValueRefreshed.Subscribe([&] {
        seenSums.push_back(list.Sum());
        flagDuringRefresh.push_back(list.IsChanged().Value());
    });
    list.SetValue("a", 2);
    list.SetValue("a", 2);
    list.RemoveValue("unknown");
    EXPECT_EQ(seenSums, (std::vector<float>{2, 2})) << "an unknown key removes nothing and raises nothing";
    EXPECT_EQ(flagDuringRefresh, (std::vector<bool>{false, false}));
}

TEST(FloatValuesList, RemovingAnEarlierKeyKeepsLaterKeysOnTheirOwnValues) {
    FloatValuesList list({{"A", 1}, {"B", 2}, {"C", 3}});
    // B and C are no longer second and third after this, and each key must still find its own
    // value, not its neighbour's.
    list.RemoveValue("A");
    EXPECT_FLOAT_EQ(list.GetValue("B"), 2);
    EXPECT_FLOAT_EQ(list.GetValue("C"), 3);
    EXPECT_EQ(list.ToString(), "2,3");
    list.SetValue("D", 4);
    list.RemoveValue("B");
    EXPECT_FLOAT_EQ(list.GetValue("C"), 3);
    EXPECT_FLOAT_EQ(list.GetValue("D"), 4);
    EXPECT_FLOAT_EQ(list.Sum(), 7);
}

TEST(FloatValuesList, ASubscriberThatChangesTheListAgainSeesTheNestedChangeInFull) {
    FloatValuesList list;
    list.OnValueRefreshed.Subscribe([&] {
        // The guard ends the recursion: the first event finds bonus at 0 and sets 10, whose own
        // event reads 10 and stops. Without it every nested SetValue would raise another event, as
        // setting an equal value does too.
        if (list.GetValue("bonus") == 0) list.SetValue("bonus", 10);
    });
    list.SetValue("base", 1);
    EXPECT_FLOAT_EQ(list.Sum(), 11);
    EXPECT_FALSE(list.IsChanged().Value());
}

TEST(NumberValuesLists, IntegerDoubleAndVectorListsMergeTheirOwnWay) {
    IntValuesList ints({{"a", 2}, {"b", -5}});
    EXPECT_EQ(ints.Sum(), -3);
    EXPECT_EQ(ints.Multiplication(), -10);
    DoubleValuesList doubles;
    // The first AddValue finds no x and starts from 0; the second makes 0.25 + 0.5 = 0.75.
    doubles.AddValue("x", 0.25, false);
    doubles.AddValue("x", 0.5, false);
    EXPECT_DOUBLE_EQ(doubles.Sum(), 0.75);
    Vector3ValuesList vectors({{"a", {1, 2, 3}}, {"b", {1, 1, 1}}});
    EXPECT_EQ(vectors.Sum(), engine::Vector3(2, 3, 4));
    EXPECT_EQ(vectors.ToString(), "(1, 2, 3),(1, 1, 1)");
    Vector3ValuesList emptyVectors;
    EXPECT_EQ(emptyVectors.Sum(), engine::Vector3(0));
}

TEST(BoolValuesLists, AndAndOrFollowTheirContributions) {
    AndBoolValuesList andList;
    EXPECT_FALSE(andList.Result()) << "nothing is computed before the first change";
    andList.SetValue("affordable", true);
    EXPECT_TRUE(andList.Result());
    andList.SetValue("unlocked", false);
    EXPECT_FALSE(andList.Result());
    andList.RemoveValue("unlocked");
    EXPECT_TRUE(andList.Result());
    andList.RemoveValue("affordable");
    EXPECT_TRUE(andList.Result()) << "an empty AND list is true";
    // A missing key reads true here, the value that leaves an AND unchanged, where a number list
    // reads 0.
    EXPECT_EQ(andList.GetValue("missing"), true);

    OrBoolValuesList orList;
    orList.SetValue("a", false);
    orList.SetValue("b", true);
    EXPECT_TRUE(orList.Result());
    EXPECT_EQ(orList.ToString(), "False,True");
    orList.RemoveValue("b");
    orList.RemoveValue("a");
    EXPECT_FALSE(orList.Result());
}

TEST(PriorityValuesList, HighestOrderWinsAndRemovalKeepsOtherOrdersOnTheirValues) {
    PriorityValuesList<std::string> list;
    int refreshed = 0;
    list.OnValueRefreshed.Subscribe([&] { ++refreshed; });
    EXPECT_EQ(list.MustPriorityValue(), "");
    list.SetValue(1, "one");
    list.SetValue(5, "five");
    list.SetValue(3, "three");
    EXPECT_EQ(list.MustPriorityValue(), "five");
    EXPECT_EQ(list.ResultPriorityValue(2), (std::vector<std::string>{"five", "three"}));
    // A count beyond the list's size gives the three values there are; 0 or a negative count gives
    // none.
    EXPECT_EQ(list.ResultPriorityValue(10).size(), 3u);
    EXPECT_TRUE(list.ResultPriorityValue(0).empty());
    EXPECT_TRUE(list.ResultPriorityValue(-1).empty());
    list.RemoveValue(5);
    EXPECT_EQ(list.MustPriorityValue(), "three");
    EXPECT_EQ(list.GetValue(1), "one");
    EXPECT_EQ(list.GetValue(5), "");
    list.SetValue(1, "uno");
    EXPECT_EQ(list.ToString(), "uno,three");
    list.RemoveValue(42);
    // Three first sets, the removal of 5 and the overwrite of 1 make five; removing the absent 42
    // adds none.
    EXPECT_EQ(refreshed, 5);
    list.RemoveValue(3);
    list.RemoveValue(1);
    EXPECT_EQ(list.MustPriorityValue(), "");
}

} // namespace
