// Shared main for every test binary: quiet info logging so failures stand out.
#include <gtest/gtest.h>

#include "platform/engine/basics/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
