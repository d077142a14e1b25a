/*
 * Checks the ListUtills helpers for index clamping, random picks, shuffling, joining texts and
 * lists whose elements know their own index. The tests pass plain containers in and compare both
 * the results and the number of errors caught by a log capture, because bad input is expected to
 * give a default plus a log entry, not an exception. Random tests draw from the shared engine
 * generator. The tests on unordered lists use a derived fixture that starts with three linked
 * items.
 */
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/math/collections/ListUtills.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"

using qv::ListUtills;

namespace {

// The index starts at -100, which is no list position, so a helper that forgets to call
// SetListIndex is noticed as soon as the stored index is compared with the real one.
struct Item : qv::IUnorderedListElement {
    explicit Item(std::string n) : name(std::move(n)) {}
    int ListIndex() const override { return index; }
    void SetListIndex(int i) override { index = i; }
    std::string name;
    int index = -100;
};

class ListUtillsTest : public ::testing::Test {
protected:
    // A fixed seed makes the draws the same on each run, so the statistical bounds below cannot
    // fail by chance now and then.
    void SetUp() override { engine::Random::InitState(12345); }
    engine::LogCapture log;
};

TEST_F(ListUtillsTest, IndexClamping) {
    const std::vector<int> five{10, 11, 12, 13, 14};
    const std::vector<int> none;
    // Clamping goes to the nearer end, the circle form jumps to the opposite end, and the
    // remainder form takes the absolute value of the remainder. For 7 in a list of 5 that gives 4,
    // 0 and 2; for -7 it gives 0, 4 and 2. INT_MIN leaves -3 after division by 5, hence 3.
    const struct {
        int index, clamp, circle, remainder;
        bool correct;
    } cases[] = {
        {-3, 0, 4, 3, false}, {-1, 0, 4, 1, false}, {0, 0, 0, 0, true},
        {4, 4, 4, 4, true},   {5, 4, 0, 0, false},  {7, 4, 0, 2, false},
        {-7, 0, 4, 2, false}, {10, 4, 0, 0, false}, {INT_MIN, 0, 4, 3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListUtills::ClampIndex(five, c.index), c.clamp) << c.index;
        EXPECT_EQ(ListUtills::ClampIndexCircle(five, c.index), c.circle) << c.index;
        EXPECT_EQ(ListUtills::ClampIndexByRemainder(five, c.index), c.remainder) << c.index;
        EXPECT_EQ(ListUtills::IsIndexCorrect(five, c.index), c.correct) << c.index;
    }
    // With no elements the last index is -1, so 3 clamps to -1 while -3 still clamps to 0. A
    // caller can't use these results as an index without checking for an empty list first.
    EXPECT_EQ(ListUtills::ClampIndex(none, 3), -1);
    EXPECT_EQ(ListUtills::ClampIndex(none, -3), 0);
    EXPECT_EQ(ListUtills::ClampIndexCircle(none, 0), 0);
    EXPECT_EQ(ListUtills::ClampIndexCircle(none, -1), -1);
    EXPECT_FALSE(ListUtills::IsIndexCorrect(none, 0));
    // An empty list offers no divisor, so only the absolute value is left. INT_MIN has no positive
    // counterpart in int and ends at INT_MAX.
    EXPECT_EQ(ListUtills::ClampIndexByRemainder(none, -7), 7);
    EXPECT_EQ(ListUtills::ClampIndexByRemainder(none, INT_MIN), INT_MAX);
    EXPECT_EQ(ListUtills::GetElementSafeByIndex(five, 9, true), 14);
    // The flag selects the rule for a bad index: true clamps 9 to index 4, false wraps it to index
    // 0. Neither counts as an error.
    EXPECT_EQ(ListUtills::GetElementSafeByIndex(five, 9, false), 10);
    EXPECT_EQ(ListUtills::GetElementSafeByIndex(five, -1, false), 14);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ListUtillsTest, BrokenNonEmptyPromisesAreLoggedAndGiveDefaults) {
    const std::vector<int> none;
    const std::vector<std::string> noTexts;
    // Starts at a value no pick can produce, so the later check for 0 proves that the out
    // parameter is written even when the list is empty.
    int index = -5;
    EXPECT_EQ(ListUtills::LastItem(none), 0);
    EXPECT_EQ(ListUtills::LastItem(noTexts), "");
    EXPECT_EQ(ListUtills::GetElementSafeByIndex(none, 2, true), 0);
    EXPECT_EQ(ListUtills::GetRandomIndex(none), 0);
    EXPECT_EQ(ListUtills::GetRandomElement(none, &index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(ListUtills::GetRandomElement(noTexts), "");
    // An int as second argument is an element to exclude, not an index. The empty list is still
    // logged here, unlike a filled list whose elements are all excluded.
    EXPECT_EQ(ListUtills::GetRandomElement(none, 3), 0);
    EXPECT_EQ(ListUtills::Average({}), engine::Vector3(0.0f));
    // One entry for each of the eight calls above. LastItemOrDefault adds none, because its caller
    // supplies the answer for an empty list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "empty"), 8);
    EXPECT_EQ(ListUtills::LastItemOrDefault(none, 42), 42);
    EXPECT_EQ(ListUtills::LastItemOrDefault(std::vector<int>{1, 2}, 42), 2);
    EXPECT_EQ(ListUtills::LastItem(std::list<int>{1, 2, 3}), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 8);
}

TEST_F(ListUtillsTest, RandomPicksExcludeEveryEqualElement) {
    const std::vector<int> list{1, 2, 2, 3};
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i)
        ++seen[ListUtills::GetRandomElement(list, 2)];
    EXPECT_EQ(seen.count(2), 0u);
    // Excluding 2 removes both copies and leaves 1 and 3 with about 200 of the 400 draws each, so
    // 120 is a wide margin.
    EXPECT_GT(seen[1], 120);
    EXPECT_GT(seen[3], 120);
    EXPECT_EQ(ListUtills::GetRandomElement(list, std::vector<int>{1, 2, 3}), 0) << "all excluded: default";
    EXPECT_EQ(ListUtills::GetRandomElement(list, std::set<int>{1, 3}), 2);
    const std::vector<std::string> names{"a", "b"};
    EXPECT_EQ(ListUtills::GetRandomElement(names, std::string("a")), "b");
    EXPECT_EQ(ListUtills::GetRandomElement(names, std::vector<std::string>{"b"}), "a");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "excluding everything is an ordinary outcome";
    // Duplicates weigh more.
    seen.clear();
    for (int i = 0; i < 900; ++i)
        ++seen[ListUtills::GetRandomElement(list, 1)];
    // Without 1 the candidates are 2, 2 and 3, so about 600 of 900 draws give 2 and 300 give 3.
    // The bound of one and a half times lies between equal weights and the expected double.
    EXPECT_GT(seen[2], seen[3] * 3 / 2);
}

TEST_F(ListUtillsTest, RandomElementsDrawWithoutReplacement) {
    const std::vector<int> list{1, 2, 3, 4, 5};
    std::vector<int> drawn = ListUtills::GetRandomElements(list, 5);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, list);
    std::vector<int> target{99};
    // This overload appends to the target and leaves what it already holds, so 99 stays in front.
    // The two drawn values must differ because the source has no duplicates.
    ListUtills::GetRandomElements(list, target, 2);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[0], 99);
    EXPECT_NE(target[1], target[2]);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Asking for more than there is takes everything once instead of reading past the end.
    drawn = ListUtills::GetRandomElements(list, 8);
    EXPECT_EQ(drawn.size(), 5u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "asked for 8"), 1);
    EXPECT_TRUE(ListUtills::GetRandomElements(list, -2).empty());
    EXPECT_TRUE(ListUtills::GetRandomElements(std::vector<int>{}, 0).empty());
}

TEST_F(ListUtillsTest, RandomIndicesCoverTheWholeRange) {
    const std::array<int, 3> list{7, 8, 9};
    std::set<int> indices;
    int index = -1;
    for (int i = 0; i < 100; ++i) {
        // The reported index must belong to the very element returned, so both have to come from
        // the same draw.
        const int element = ListUtills::GetRandomElement(list, &index);
        EXPECT_EQ(element, list[static_cast<std::size_t>(index)]);
        indices.insert(ListUtills::GetRandomIndex(list));
    }
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2}));
    // Bit-packed lists hand out values, not proxies into the list.
    const std::vector<bool> bits{true, true};
    const bool bit = ListUtills::GetRandomElement(bits);
    EXPECT_TRUE(bit);
    // A std::set has no subscript operator, so the pick has to reach its element by iterating.
    const std::set<std::string> ordered{"x", "y"};
    const std::string picked = ListUtills::GetRandomElement(ordered);
    EXPECT_TRUE(picked == "x" || picked == "y");
}

TEST_F(ListUtillsTest, ShuffleOfTwoSwapsHalfTheTimeAndKeepsTheElements) {
    int swapped = 0;
    for (int i = 0; i < 1000; ++i) {
        std::vector<int> pair{1, 2};
        ListUtills::Shuffle(pair);
        swapped += pair[0] == 2;
    }
    // A fair shuffle swaps a pair in about 500 of 1000 rounds with a standard deviation near 16,
    // so 70 allows more than four deviations. A shuffle that can't leave an element in place, or
    // favours one order, falls outside.
    EXPECT_NEAR(swapped, 500, 70);
    std::vector<int> empty, one{5}, many{1, 2, 3, 4, 5, 6, 7};
    ListUtills::Shuffle(empty);
    ListUtills::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    ListUtills::Shuffle(many);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ListUtillsTest, ShuffleDrawsOncePerStepFromTheSharedGenerator) {
    // A list of n draws n - 1 times: the shared sequence after it must match that many draws.
    engine::Random::InitState(99);
    std::vector<int> list{1, 2, 3, 4};
    ListUtills::Shuffle(list);
    const int after = engine::Random::Range(0, 1000000);
    engine::Random::InitState(99);
    // Four elements mean draws with n of 4, 3 and 2, three in total. One draw more or less would
    // shift the sequence for other users of the generator, and the next values would no longer
    // agree.
    for (int n = 4; n > 1; --n)
        engine::Random::Range(0, n);
    EXPECT_EQ(engine::Random::Range(0, 1000000), after);
    engine::Random::InitState(99);
    const int first = engine::Random::Range(0, 1000000);
    std::vector<int> one{1};
    engine::Random::InitState(99);
    ListUtills::Shuffle(one);
    EXPECT_EQ(engine::Random::Range(0, 1000000), first) << "a single element draws nothing";
}

TEST_F(ListUtillsTest, FirstElementsAppendingAverageAndJoinedTexts) {
    const std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListUtills::GetFirstNElements(list, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(ListUtills::GetFirstNElements(list, 9), list);
    EXPECT_TRUE(ListUtills::GetFirstNElements(list, -1).empty());
    std::vector<int> target{0};
    ListUtills::Add(target, list);
    EXPECT_EQ(target, (std::vector<int>{0, 1, 2, 3}));
    // Source and target are the same vector here. The helper must add just the four elements
    // present at the start and must not read through iterators that growth has invalidated.
    ListUtills::Add(target, target);
    EXPECT_EQ(target, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    const engine::Vector3 average = ListUtills::Average({{1, 2, 3}, {3, 4, 5}});
    EXPECT_EQ(average, engine::Vector3(2, 3, 4));
    const auto identity = [](const auto& v) { return v; };
    EXPECT_EQ(ListUtills::ToJoinedString(list, identity, ", "), "1, 2, 3");
    EXPECT_EQ(ListUtills::ToJoinedString(std::vector<double>{1.5, -0.25}, identity, ";"), "1.5;-0.25");
    // Booleans are written as the words True and False, not as 1 and 0.
    EXPECT_EQ(ListUtills::ToJoinedString(
                  std::vector<bool>{true, false}, [](bool b) { return b; }, " "),
              "True False");
    EXPECT_EQ(ListUtills::ToJoinedString(std::vector<std::string>{"a", "b"}, identity, ""), "ab");
    EXPECT_EQ(ListUtills::ToJoinedString(std::vector<int>{}, identity, ","), "");
    std::vector<int> swap{1, 2, 3};
    // The two positions trade contents: 1 and 3 change places and 2 stays. Index 3 is one past the
    // end, so the second call changes nothing and is logged.
    ListUtills::SetElementToIndex(swap, 0, 2);
    EXPECT_EQ(swap, (std::vector<int>{3, 2, 1}));
    ListUtills::SetElementToIndex(swap, 0, 3);
    EXPECT_EQ(swap, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "outside a list of 3"), 1);
}

class UnorderedLists : public ListUtillsTest {
protected:
    // Replaces the base SetUp without calling it, so no seed is set; the tests on this fixture
    // draw nothing at random.
    void SetUp() override {
        for (const char* name : {"a", "b", "c"}) {
            items.push_back(std::make_unique<Item>(name));
            ListUtills::AddUnorderedElement(list, items.back().get());
        }
    }
    // Besides joining the names it checks that each item's stored index equals its position, so
    // every call also verifies the numbering.
    std::string Names() const {
        std::string text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            text += list[i]->name;
            EXPECT_EQ(list[i]->index, static_cast<int>(i)) << list[i]->name;
        }
        return text;
    }
    // Owns the items; the list below only borrows raw pointers, so an item removed from the list
    // stays valid for later calls.
    std::vector<std::unique_ptr<Item>> items;
    std::vector<Item*> list;
};

TEST_F(UnorderedLists, AddingGivesEachItsIndex) {
    EXPECT_EQ(Names(), "abc");
}

TEST_F(UnorderedLists, RemovalSwapsTheLastIntoThePlace) {
    // Taking "a" from position 0 moves the last item "c" there and gives it index 0, so the order
    // becomes "cb". Code that needs a stable order can't use this removal.
    ListUtills::RemoveUnorderedElement(list, items[0].get());
    EXPECT_EQ(Names(), "cb");
    ListUtills::RemoveUnorderedElement(list, items[1].get());
    EXPECT_EQ(Names(), "c");
    ListUtills::RemoveUnorderedElement(list, items[2].get());
    EXPECT_EQ(Names(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UnorderedLists, OrderKeepingRemovalRenumbersTheRest) {
    // Here "b" and "c" move down by one, and both must get new indices, 0 and 1.
    ListUtills::RemoveUnorderedElementDefault(list, items[0].get());
    EXPECT_EQ(Names(), "bc");
    ListUtills::RemoveUnorderedElementDefault(list, items[2].get());
    EXPECT_EQ(Names(), "b");
}

TEST_F(UnorderedLists, MovingKeepsBothIndicesRight) {
    ListUtills::SetElementToIndex(list, items[0].get(), 2);
    EXPECT_EQ(Names(), "cba");
    ListUtills::SetElementToIndex(list, items[1].get(), 1);
    EXPECT_EQ(Names(), "cba");
    Item d("d");
    // SetNewIndex fills an existing slot and doesn't grow the list, so an empty slot 3 is added
    // first.
    list.push_back(nullptr);
    ListUtills::SetNewIndex(&d, list, 3);
    EXPECT_EQ(Names(), "cbad");
}

TEST_F(UnorderedLists, AStrangerOrAStaleIndexLeavesTheListAlone) {
    Item stranger("x");
    // Index 1 is in range but belongs to "b". Trusting the stored index alone would remove "b", so
    // the helpers must compare the element found there with the one passed in.
    stranger.index = 1;
    ListUtills::RemoveUnorderedElement(list, &stranger);
    ListUtills::SetElementToIndex(list, &stranger, 0);
    ListUtills::RemoveUnorderedElementDefault(list, &stranger);
    Item* nobody = nullptr;
    ListUtills::RemoveUnorderedElement(list, nobody);
    ListUtills::AddUnorderedElement(list, nobody);
    ListUtills::SetElementToIndex(list, items[0].get(), 3);
    ListUtills::SetNewIndex(items[0].get(), list, -1);
    EXPECT_EQ(Names(), "abc");
    // Seven refused calls leave six errors, so the log can't be read as one entry per call.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
}

TEST_F(ListUtillsTest, UnorderedListsOfSharedPointers) {
    std::vector<std::shared_ptr<Item>> list;
    auto a = std::make_shared<Item>("a"), b = std::make_shared<Item>("b");
    ListUtills::AddUnorderedElement(list, a);
    ListUtills::AddUnorderedElement(list, b);
    // The same swap works through shared_ptr: "b" moves to position 0 and its index follows from 1
    // to 0.
    ListUtills::RemoveUnorderedElement(list, a);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(b->index, 0);
}

} // namespace
