#pragma once
// A headless engine over the game's own content pack, with its screens manager made: for tests
// of the game's screens and the parts that live on them.

#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <string>

#include "support/EngineFixture.h"
#include "ui/ContentPack.h"
#include "ui/screens/ScreensManager.h"

namespace qvtest {

class GameContentFixture : public EngineFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(OpenContentPack(std::string(QV_SOURCE_DIR) + "/content", error)) << error;
        EngineFixture::SetUp();
        screens = qv::ScreensManager::Instance();
        ASSERT_NE(screens, nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        CloseContentPack();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

public:
    qv::ScreensManager* screens = nullptr;
};

} // namespace qvtest
