/*
 * Registers callbacks for two load phases at namespace scope, then checks that running a phase
 * calls its entries in registration order, logs a throwing entry and carries on, and runs nothing
 * when asked again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/RuntimeInitialize.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;
QV_RUNTIME_INITIALIZE(AfterSceneLoad, [] { g_calls.push_back("after"); });
QV_RUNTIME_INITIALIZE(BeforeSceneLoad, [] { g_calls.push_back("first"); });
QV_RUNTIME_INITIALIZE(BeforeSceneLoad, [] { throw std::runtime_error("boom"); });
QV_RUNTIME_INITIALIZE(BeforeSceneLoad, [] { g_calls.push_back("second"); });
} // namespace

TEST(RuntimeInitialize, RunsEachListOnceInOrderPastAFailingEntry) {
    LogCapture log;
    // The game linked into this binary registers entries of its own.
    EXPECT_GE(RuntimeInitialize::Run(RuntimeInitializeLoadType::BeforeSceneLoad), 3);
    // "second" is registered after the throwing entry, so its presence shows that the exception
    // did not end the list.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(RuntimeInitialize::Run(RuntimeInitializeLoadType::BeforeSceneLoad), 0);
    // An exact count: it holds only while nothing else in the binary registers an AfterSceneLoad
    // entry.
    EXPECT_EQ(RuntimeInitialize::Run(RuntimeInitializeLoadType::AfterSceneLoad), 1);
    EXPECT_EQ(g_calls.back(), "after");
}
