#pragma once
// A headless engine on a manual clock (60 frames a second by default) for tests.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"

namespace qvtest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>(settings);
        scene = engine->Scenes().CreateScene("TestScene", 0);
    }
    void TearDown() override { engine.reset(); }

    void Frames(int n) { engine->RunFrames(n); }
    engine::ManualClock& Clock() { return *engine->GetManualClock(); }

    engine::EngineSettings settings;
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
};

} // namespace qvtest
