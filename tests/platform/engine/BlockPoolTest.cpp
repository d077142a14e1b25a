#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/engine/objects/BlockPool.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

TEST(BlockPool, BlocksAreAlignedApartAndReusedOnlyForTheirSize) {
    BlockPool pool;
    std::vector<std::pair<void*, std::size_t>> taken;
    for (std::size_t size : {1u, 15u, 16u, 17u, 100u, 500u, 1023u, 1024u}) {
        for (int i = 0; i < 3; ++i) {
            void* block = pool.Allocate(size);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
            std::memset(block, 0xAB, size); // the whole size is usable
            taken.emplace_back(block, size);
        }
    }
    std::set<char*> starts;
    for (auto& [block, size] : taken) starts.insert(static_cast<char*>(block));
    EXPECT_EQ(starts.size(), taken.size());
    // No two blocks overlap.
    char* previousEnd = nullptr;
    for (char* start : starts) {
        EXPECT_TRUE(!previousEnd || start >= previousEnd);
        std::size_t size = 0;
        for (auto& [block, s] : taken)
            if (block == start) size = s;
        previousEnd = start + size;
    }
    EXPECT_EQ(pool.BlocksInUse(), taken.size());

    // A freed block serves the next request of its size step, not of another.
    void* freed = taken[9].first; // the first 17-byte block (the 32-byte step)
    pool.Free(freed, 17);
    EXPECT_NE(pool.Allocate(100), freed);
    EXPECT_EQ(pool.Allocate(30), freed);
}

TEST(BlockPool, LargeBlocksComeFromTheHeap) {
    BlockPool pool;
    void* block = pool.Allocate(BlockPool::MaxBlock + 1);
    std::memset(block, 0, BlockPool::MaxBlock + 1);
    EXPECT_EQ(pool.BlocksInUse(), 0u);
    pool.Free(block, BlockPool::MaxBlock + 1);
    pool.Free(nullptr, 64); // ignored
    EXPECT_EQ(pool.BlocksInUse(), 0u);
}

// Threads take and free blocks at once, also blocks another thread took: none is handed out
// twice while in use.
TEST(BlockPool, ThreadsShareThePoolSafely) {
    BlockPool pool;
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::vector<void*>> handOver(kThreads);
    std::vector<std::thread> threads;
    std::atomic<int> corrupt{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::uint64_t*> mine;
            for (int i = 0; i < kRounds; ++i) {
                auto* block = static_cast<std::uint64_t*>(pool.Allocate(48));
                for (int w = 0; w < 6; ++w) block[w] = (static_cast<std::uint64_t>(t) << 32) | static_cast<std::uint64_t>(i);
                mine.push_back(block);
                if (mine.size() > 16) {
                    std::uint64_t* old = mine.front();
                    mine.erase(mine.begin());
                    const std::uint64_t stamp = old[0];
                    for (int w = 0; w < 6; ++w)
                        if (old[w] != stamp || (stamp >> 32) != static_cast<std::uint64_t>(t)) ++corrupt;
                    pool.Free(old, 48);
                }
            }
            handOver[t].assign(mine.begin(), mine.end());
        });
    }
    for (auto& thread : threads) thread.join();
    // Freed on a thread other than the one that took them.
    std::thread([&] {
        for (auto& list : handOver)
            for (void* block : list) pool.Free(block, 48);
    }).join();
    EXPECT_EQ(corrupt.load(), 0);
    EXPECT_EQ(pool.BlocksInUse(), 0u);
}

class PooledObjects : public qvtest::EngineFixture {};

struct Marker : Behaviour {
    int value = 0;
};

// A component made where a destroyed one was (the pool hands out the freed block first) is
// not reached through handles to the old one.
TEST_F(PooledObjects, HandlesToADestroyedComponentStayEmptyWhenItsMemoryIsReused) {
    auto* go = GameObject::Create("Holder");
    auto* first = go->AddComponent<Marker>();
    Ref<Marker> old(first);
    DestroyImmediate(first);
    auto* second = go->AddComponent<Marker>();
    second->value = 7;
    EXPECT_TRUE(old.IsEmpty());
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(old == Ref<Marker>(second));
    EXPECT_EQ(go->GetComponent<Marker>(), second);
}

} // namespace
