#pragma once
// A headless engine over the core test content pack (tests/fixtures/core): the game container's
// and state manager's templates, texts and quality tiers, and the curves singleton's asset.

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/Content.h"
#include "support/EngineFixture.h"

namespace coretest {

class CoreContentFixture : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_FIXTURES_DIR) + "/core", error)) << error;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Content::Close();
    }
};

} // namespace coretest
