/*
 * Drives weighted picks over small reward tables built in code. Most checks hand the draw in as a
 * number from 0 to 1, so the expected entry is exact. One test draws from the shared generator
 * after seeding it and compares frequencies instead. The stored total is set separately from the
 * entries, so a table can carry a total that disagrees with its weights.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/math/ranges/RandomData.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/basics/Random.h"

using qv::RandomData;
using qv::RandomDataInfo;

namespace {
struct Reward : RandomDataInfo {
    std::string Id;
};

Reward Entry(const char* id, float chance) {
    Reward r;
    r.Id = id;
    r.Chance = chance;
    return r;
}

// The total is written as given, not summed from the entries, which is what lets the cases build
// stale or missing totals.
RandomData<Reward> Table(std::initializer_list<Reward> entries, float storedTotal) {
    RandomData<Reward> data;
    data._infos = entries;
    data._summ = storedTotal;
    return data;
}

// A null pick becomes "none", so the empty table fits in the same case list as the others.
std::string Pick(const RandomData<Reward>& data, float r) {
    const Reward* picked = data.RandomInfo(r);
    return picked ? picked->Id : "none";
}
} // namespace

TEST(RandomData, DrawAtItsExtremes) {
    struct Case {
        const char* name;
        RandomData<Reward> data;
        float r;
        std::string expected;
    };
    // Weights 1 and 3 sum to 4, so "a" covers draws up to 1/4 = 0.25 and 0.2501 already falls to
    // "b".
    const Case cases[] = {
        {"zero picks the head", Table({Entry("a", 1), Entry("b", 3)}, 4), 0.0f, "a"},
        {"one picks the last", Table({Entry("a", 1), Entry("b", 3)}, 4), 1.0f, "b"},
        {"weight 0 at the head wins at 0", Table({Entry("z", 0), Entry("a", 1)}, 1), 0.0f, "z"},
        {"trailing weight 0 never wins", Table({Entry("a", 1), Entry("z", 0)}, 1), 1.0f, "a"},
        {"the boundary belongs to the earlier entry", Table({Entry("a", 1), Entry("b", 3)}, 4), 0.25f, "a"},
        {"just past it is the next", Table({Entry("a", 1), Entry("b", 3)}, 4), 0.2501f, "b"},
        // A stale stored total larger than the entries used to make draws near 1 pick nothing.
        {"stale larger total", Table({Entry("a", 1), Entry("b", 1)}, 10), 1.0f, "b"},
        // A stale smaller total used to squeeze every draw onto the head.
        {"stale smaller total", Table({Entry("a", 1), Entry("b", 1)}, 0.5f), 0.9f, "b"},
        {"no stored total", Table({Entry("a", 1), Entry("b", 1)}, 0), 0.9f, "b"},
        {"empty", Table({}, 0), 0.5f, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Pick(c.data, c.r), c.expected) << c.name;
}

TEST(RandomData, SharedDrawFollowsTheWeights) {
    engine::Random::InitState(21);
    const RandomData<Reward> data = Table({Entry("rare", 1), Entry("common", 9)}, 0);
    std::map<std::string, int> counts;
    for (int i = 0; i < 2000; ++i) counts[data.RandomInfo()->Id]++;
    // Weight 9 of 10 gives 0.9. Over 2000 draws the standard deviation is about 0.007, so 0.03
    // leaves more than four deviations of room.
    EXPECT_NEAR(counts["common"] / 2000.0, 0.9, 0.03);
    EXPECT_EQ(RandomData<Reward>().RandomInfo(), nullptr);
}

TEST(RandomData, NegativeWeightsCountAsZero) {
    engine::LogCapture log;
    const RandomData<Reward> data = Table({Entry("bad", -5), Entry("a", 1)}, 0);
    EXPECT_EQ(Pick(data, 0.5f), "a");
    // The -5 adds nothing, so the total is 1 and not -4.
    EXPECT_FLOAT_EQ(data.Total(), 1.0f);
    // Both the pick and Total() have run by now, yet the bad entry is reported once, by its index.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "entry 0"), 1);
}
