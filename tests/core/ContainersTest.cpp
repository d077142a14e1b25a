/*
 * Pins down the behaviour of the small container types: how capacity grows, what happens to reads
 * and writes out of range, and which entry wins when several match. Mistakes by the caller are
 * expected to give a default value and a logged error rather than an exception, so several tests
 * count log entries. The list tests also watch the version counter and the storage address, which
 * code holding on to a list may depend on.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/math/collections/CustomList.h"
#include "core/math/collections/FlexList.h"
#include "core/math/MultiPlatformInfo.h"
#include "core/math/collections/Pair.h"
#include "core/math/collections/SafeDictionary.h"
#include "core/math/collections/ValueContainer.h"
#include "platform/engine/basics/Log.h"

using namespace qv;

namespace {
// The capacities seen while adding `adds` elements one at a time.
std::vector<int> CapacitySteps(CustomList<int>& list, int adds) {
    // A capacity is noted when it differs from the last one noted, so the result lists the growth
    // steps and not one entry per Add.
    std::vector<int> steps;
    for (int i = 0; i < adds; ++i) {
        list.Add(i);
        if (steps.empty() || steps.back() != list.Capacity()) steps.push_back(list.Capacity());
    }
    return steps;
}
} // namespace

TEST(CustomList, CapacityGrowthDoublesThenStepsByFour) {
    struct Case {
        int bigCapacity;
        int adds;
        std::vector<int> steps;
    };
    // Capacity starts at 4 and doubles while it is below the big capacity, then grows by 4. With
    // 100 it doubles up to 128, the first step past the limit, and goes on to 132, 136 and 140,
    // where 137 elements fit. With 200 the doubling reaches 256 before the small steps start.
    const Case cases[] = {
        {10000, 5, {4, 8}},
        {100, 137, {4, 8, 16, 32, 64, 128, 132, 136, 140}},
        {200, 260, {4, 8, 16, 32, 64, 128, 256, 260}},
        {4, 13, {4, 8, 12, 16}},
    };
    for (const Case& c : cases) {
        CustomList<int> list(0, c.bigCapacity);
        EXPECT_EQ(list.Capacity(), 0);
        EXPECT_EQ(CapacitySteps(list, c.adds), c.steps) << "big capacity " << c.bigCapacity;
        EXPECT_EQ(list.Count(), c.adds);
        for (int i = 0; i < c.adds; ++i) ASSERT_EQ(list[i], i);
    }
    CustomList<int> big;
    EXPECT_EQ(big.BigCapacity(), 10000);
    // 8192 is still below the limit of 10000, so one element more doubles it to 16384. That is
    // past the limit, and the next request adds just 4.
    big.EnsureCapacity(8192);
    big.EnsureCapacity(8193);
    EXPECT_EQ(big.Capacity(), 16384);
    big.EnsureCapacity(16385);
    EXPECT_EQ(big.Capacity(), 16388);
    // A request beyond one growth step takes the request.
    big.EnsureCapacity(20000);
    EXPECT_EQ(big.Capacity(), 20000);
}

TEST(CustomList, ItemsIsTheStorageWithDefaultsPastCount) {
    CustomList<int> list(8);
    EXPECT_EQ(list.Capacity(), 8);
    for (int v : {5, 6, 7}) list.Add(v);
    // Kept to prove after Clear and a refill that the list did not allocate a new block.
    const int* storage = list.Items().data();
    ASSERT_EQ(list.Items().size(), 8u);
    EXPECT_EQ(list.Items()[2], 7);
    EXPECT_EQ(list.Items()[3], 0);

    // Clear raises the version, so a holder of the old number can tell that the contents changed.
    const int version = list.Version();
    list.Clear();
    EXPECT_GT(list.Version(), version);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 8);
    // Clear resets the slots themselves and not just the count, so no old element lingers in the
    // storage.
    for (int slot : list.Items()) EXPECT_EQ(slot, 0);
    // A rebuild within the capacity reuses the storage.
    for (int v : {1, 2, 3, 4, 5, 6, 7, 8}) list.Add(v);
    EXPECT_EQ(list.Items().data(), storage);

    // A negative capacity is taken as zero.
    CustomList<std::string> none(-3);
    EXPECT_EQ(none.Capacity(), 0);
}

TEST(CustomList, OutOfRangeIsLoggedAndStoresNothing) {
    CustomList<int> list(8);
    list.Add(1);
    list.Add(2);
    engine::LogCapture log;
    EXPECT_EQ(list[2], 0); // one past the end, although the storage has room
    EXPECT_EQ(list[-1], 0);
    const int version = list.Version();
    // Index 2 lies inside the storage of 8 but past the count of 2. The write is refused, and
    // neither the slot nor the version changes.
    EXPECT_FALSE(list.Set(2, 9));
    EXPECT_EQ(list.Items()[2], 0);
    EXPECT_EQ(list.Version(), version);
    // Two failed reads and one refused write make three errors.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Out of range in CustomList"), 3);

    EXPECT_TRUE(list.Set(1, 9));
    EXPECT_EQ(list[1], 9);
    EXPECT_GT(list.Version(), version);
}

TEST(CustomList, CapacityNeverDropsBelowCount) {
    CustomList<std::string> list;
    for (const char* s : {"a", "b", "c"}) list.Add(s);
    engine::LogCapture log;
    // A request for 1 with three elements stored is raised to 3 and logged, so nothing is cut off.
    list.SetCapacity(1);
    EXPECT_EQ(list.Capacity(), 3);
    EXPECT_EQ(list[2], "c");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "below the count"), 1);
    list.SetCapacity(10);
    EXPECT_EQ(list.Capacity(), 10);
    EXPECT_EQ(list[0], "a");
}

TEST(FlexList, FreeSlotsAreFilledFirst) {
    // Three slots holding 0, which is the default of int and so marks a slot as free.
    FlexList<int> list(3, 0);
    list.AddInDefault(7);
    EXPECT_EQ(list, (std::vector<int>{7, 0, 0}));
    // Slot 0 is taken by 7, so 9 is inserted there and the rest moves up by one.
    list.AddItemAtIndex(9, 0);
    EXPECT_EQ(list, (std::vector<int>{9, 7, 0, 0}));
    // Index 10 is past the end; the item goes to the first free slot, 2, and the list does not
    // grow.
    list.AddItemAtIndex(5, 10);
    EXPECT_EQ(list, (std::vector<int>{9, 7, 5, 0}));
    list.AddItemAtIndex(4, 3);
    EXPECT_EQ(list, (std::vector<int>{9, 7, 5, 4}));
    // No free slot is left, so the value is appended.
    list.AddInDefault(1);
    EXPECT_EQ(list, (std::vector<int>{9, 7, 5, 4, 1}));
    EXPECT_FALSE(list.IsDefaultAtIndex(99));
}

TEST(Pair, IndexerAndText) {
    const Pair<int, int> cards(3, 5);
    EXPECT_EQ(cards.ToString(), "(3, 5)");
    EXPECT_EQ(cards.Length(), 2);
    EXPECT_EQ(std::any_cast<int>(cards[1]), 5);
    EXPECT_EQ((Pair<std::string, std::string>("a", "b").ToString()), "(a, b)");
    // Null pointers print as nothing, and booleans are capitalised.
    EXPECT_EQ((Pair<std::shared_ptr<int>, bool>(nullptr, true)).ToString(), "(, True)");
    EXPECT_EQ((Pair<float, const char*>(0.25f, nullptr)).ToString(), "(0.25, )");

    engine::LogCapture log;
    EXPECT_FALSE(cards[2].has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "out of range"), 1);
}

TEST(SafeDictionary, ReadsOfMissingKeysStoreTheDefault) {
    SafeDictionary<std::string, int> counts;
    // Reading through the indexer adds the missing key, so even a plain lookup changes the
    // dictionary.
    EXPECT_EQ(counts["shop"], 0);
    EXPECT_TRUE(counts.ContainsKey("shop"));
    counts["shop"] = 4;
    EXPECT_EQ(counts["shop"], 4);

    SafeDictionary<std::string, bool> flags;
    // The fallback is stored as well as returned, which is why false has no effect two lines
    // further down.
    EXPECT_TRUE(flags.GetValueSave("tutorial", true));
    EXPECT_TRUE(flags["tutorial"]);
    EXPECT_TRUE(flags.GetValueSave("tutorial", false)); // stored value wins over the default
    EXPECT_EQ(flags.Count(), 1);
}

namespace {
enum class Mode { Off = 0, On = 1, Blink = 2 };
}

TEST(ValueContainer, FirstEntryForAStateWins) {
    ValueContainerByEnum<std::string, Mode> texts;
    texts._infos = {{Mode::On, "first"}, {Mode::Off, "off"}, {Mode::On, "second"}};
    EXPECT_EQ(texts.GetValue(Mode::On), "first");
    EXPECT_EQ(texts.GetValue(Mode::Blink), "");
    // A failed lookup overwrites the output with the default, so an old value cannot be mistaken
    // for a result.
    std::string value = "stale";
    EXPECT_FALSE(texts.TryGetValue(Mode::Blink, value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(texts.TryGetValue(Mode::Off, value));
    EXPECT_EQ(value, "off");

    const ValueContainer<int, int> empty;
    EXPECT_EQ(empty.GetValue(3), 0);
}

TEST(MultiPlatformInfo, ReadsTheAndroidValue) {
    const MultiPlatformStringInfo link("android-url", "ios-url");
    // The first constructor argument is the Android value, and Value() returns that one.
    EXPECT_EQ(link.Value(), "android-url");
    EXPECT_EQ(link.IosValue(), "ios-url");
    EXPECT_TRUE(MultiPlatformBoolInfo::AllInclude.AndroidValue());
    EXPECT_TRUE(MultiPlatformBoolInfo::AllInclude.IosValue());
    EXPECT_EQ(MultiPlatformIntInfo(3, 4).Value(), 3);
}
