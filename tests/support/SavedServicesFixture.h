#pragma once
// A headless engine whose save store writes into a fresh folder, with the device held at a
// chosen local time and reporting a recent Android version, so services with saved state can
// be started, paused, resumed and relaunched as on a phone.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/device/DeviceClock.h"
#include "platform/device/Vibrator.h"
#include "platform/engine/Application.h"
#include "platform/render/SystemInfo.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "support/EngineFixture.h"

namespace qvtest {

class SavedServicesFixture : public EngineFixture {
protected:
    static constexpr const char* RecentAndroid = "Android OS 13 / API-33 (TQ3A.230901.001)";

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("qv_services_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Application::SetVersion("1.0");
        engine::LegacyStore::ClearCache();
        engine::DeviceClock::SetLocalNow(engine::DateTime(2026, 3, 1, 10, 0, 0, engine::DateTimeKind::Local));
        engine::SystemInfo::SetOperatingSystem(RecentAndroid);
        engine::Vibrator::Reset();
        ResetProcessStatics();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::DeviceClock::UseSystemClock();
        engine::SystemInfo::ResetToHost();
        engine::Vibrator::Reset();
        engine::LegacyStore::ClearCache();
        std::filesystem::remove_all(folder);
    }

    // A new process: class-wide values back to their start values, a new engine; the files stay.
    void Relaunch() {
        engine.reset();
        engine::LegacyStore::ClearCache();
        ResetProcessStatics();
        engine = std::make_unique<engine::Engine>(settings);
        scene = engine->Scenes().CreateScene("TestScene", 0);
    }
    // What an earlier version of the game left behind, read on the migration launch; empty
    // means it left nothing.
    void WriteLegacy(const std::string& json) const {
        if (json.empty())
            std::filesystem::remove(folder / engine::LegacyStore::DefaultFile);
        else
            std::ofstream(folder / engine::LegacyStore::DefaultFile) << json;
        engine::LegacyStore::ClearCache();
    }
    std::string SavedText(const std::string& fullName) const {
        auto text = qv::BinaryFileProxy().Load((folder / (fullName + qv::QuorvalenSave::FileExt)).string());
        return text ? *text : "<missing>";
    }
    void RemoveSaved(const std::string& fullName) const {
        std::filesystem::remove(folder / (fullName + qv::QuorvalenSave::FileExt));
    }
    void SetLocalNow(int hour, int minute, int second = 0, int day = 1) {
        engine::DeviceClock::SetLocalNow(
            engine::DateTime(2026, 3, day, hour, minute, second, engine::DateTimeKind::Local));
    }

    // Each test binary says which class-wide saved values its services keep.
    virtual void ResetStatics() {}

    std::filesystem::path folder;

private:
    void ResetProcessStatics() {
        qv::OwnQuorvalenSaveData::SaveVersion.clear();
        ResetStatics();
    }
};

} // namespace qvtest
