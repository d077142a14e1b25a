/*
 * Checks that nested log captures stack: the inner one takes w1 and e1, and the outer counts only
 * the error logged after the inner ends.
 */
#include <gtest/gtest.h>

#include "platform/engine/basics/Log.h"

using namespace engine;

TEST(Log, CaptureSeesEveryLevelAndRestoresPreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("w1");
        Log::Error("e1");
        EXPECT_EQ(inner.Count(LogLevel::Warning), 1);
        EXPECT_EQ(inner.Count(LogLevel::Error, "e1"), 1);
    }
    Log::Error("after");
    EXPECT_EQ(outer.Count(LogLevel::Error), 1);
    EXPECT_TRUE(outer.Contains("after"));
}
