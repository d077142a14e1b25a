#pragma once
// A headless engine on a manual clock (60 frames a second by default) for tests, with its
// servers built as the executable builds them.

#include <gtest/gtest.h>

#include <memory>

#include "app/Servers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"

namespace qvtest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartEngine();
    }
    // A fresh engine with its servers and the test scene.
    void StartEngine() {
        engine = std::make_unique<engine::Engine>(settings);
        servers = qv::BuildServers(*engine, serverOptions);
        scene = engine->Scenes().CreateScene("TestScene", 0);
    }
    void TearDown() override { engine.reset(); }

    void Frames(int n) { engine->RunFrames(n); }
    engine::ManualClock& Clock() { return *engine->GetManualClock(); }

    engine::EngineSettings settings;
    qv::ServerOptions serverOptions;
    std::unique_ptr<engine::Engine> engine;
    qv::ServerSet servers;
    engine::Scene* scene = nullptr;
};

} // namespace qvtest
