#pragma once
// A headless engine with the render fixture content pack (tests/fixtures/render-content) open.

#include <string>

#include "platform/assets/Content.h"
#include "support/EngineFixture.h"

namespace qvtest {

class RenderContentFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_FIXTURES_DIR) + "/render-content", error)) << error;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Content::Close();
    }
};

} // namespace qvtest
