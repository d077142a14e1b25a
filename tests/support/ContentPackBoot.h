#pragma once
// The content pack booted in process as the executable boots it: fresh data and cache folders
// of the test's own, the pack opened, an engine with the default settings. Tests load the
// loading scene and tick the engine themselves, or call StartAsTheExecutable() to have the
// engine, its servers, the start-up registrations and the first scene made as main() makes them.

#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Servers.h"
#include "platform/assets/Content.h"
#include "platform/assets/ContentValidator.h"
#include "platform/engine/runtime/RuntimeInitialize.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/storage/StorageFolders.h"

namespace qvtest {

class ContentPackBoot : public ::testing::Test {
protected:
    explicit ContentPackBoot(std::string prefix) : _prefix(std::move(prefix)) {}

    void SetUp() override {
        root = std::filesystem::temp_directory_path() / (_prefix + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::string error;
        ASSERT_TRUE(engine::StorageFolders::Configure((root / "data").string(), (root / "cache").string(), "", error)) << error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_SOURCE_DIR) + "/content", error)) << error;
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{});
    }
    // Remakes the engine with the pack's time settings and a manual clock, builds the headless
    // servers, runs the start-up registrations around loading the first scene: main()'s order.
    void StartAsTheExecutable(int width = 1080, int height = 1920) {
        const engine::BuildSettings& build = engine::Content::Build();
        engine::EngineSettings settings;
        settings.manualStep = 1.0 / 60.0;
        settings.fixedDeltaTime = build.time.fixedDeltaTime;
        settings.maximumDeltaTime = build.time.maximumDeltaTime;
        engine.reset();
        engine = std::make_unique<engine::Engine>(settings);
        qv::ServerOptions options;
        options.width = width;
        options.height = height;
        servers = qv::BuildServers(*engine, options);
        engine->TimeValues().timeScale = build.time.timeScale;
        engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::BeforeSceneLoad);
        std::string error;
        ASSERT_TRUE(engine::ContentValidator::LoadFirstScene(error)) << error;
        engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::AfterSceneLoad);
    }

    void TearDown() override {
        engine.reset();
        engine::Content::Close();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    qv::ServerSet servers;

private:
    std::string _prefix;
};

} // namespace qvtest
