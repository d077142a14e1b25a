#pragma once
// A headless engine on a manual clock (60 frames a second by default) for tests, with its
// servers built as the executable builds them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/Servers.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tasks/Routine.h"
#include "platform/tasks/Task.h"

namespace qvtest {

// The data folder of this test process, removed when the process ends. Tests run as separate
// processes side by side; without it every test that saves would share the working folder's
// "./data" and read what another test wrote.
inline const std::string& ProcessDataFolder() {
    struct Folder {
        std::string path;
        Folder() {
            path = (std::filesystem::temp_directory_path() / ("qv_test_data_" + std::to_string(::getpid()))).string();
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
            std::filesystem::create_directories(path, ignored);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixture that chose its own folder keeps it.
        if (engine::Application::persistentDataPath() == "./data")
            engine::Application::SetPersistentDataPath(ProcessDataFolder());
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
