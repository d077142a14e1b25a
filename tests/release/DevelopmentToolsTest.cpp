// Built only in a configuration without development tools (the release preset), and run by CI
// on that build: the tools that later services hide behind the switch are not in what ships.
#include <gtest/gtest.h>

#include "QvBuildOptions.h"
#include "platform/engine/runtime/Application.h"

static_assert(QV_DEVELOPMENT_TOOLS == 0, "this test belongs to a build without development tools");

TEST(ReleaseBuild, DevelopmentToolsAreOff) {
    EXPECT_FALSE(engine::Application::developmentTools());
}
