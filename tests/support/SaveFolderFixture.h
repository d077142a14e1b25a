#pragma once
// A headless engine whose save store and legacy reader use a fresh folder of the test's own,
// and that can be relaunched on it as a new process would be (class-wide saved values back to
// their start values, a new engine; the files stay).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/runtime/Application.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "support/EngineFixture.h"

namespace qvtest {

class SaveFolderFixture : public EngineFixture {
protected:
    explicit SaveFolderFixture(std::string prefix = "qv_saved") : _prefix(std::move(prefix)) {}

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 (_prefix + "_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        _previousData = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Application::SetVersion("1.0");
        engine::LegacyStore::ClearCache();
        ResetProcessStatics();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::LegacyStore::ClearCache();
        std::filesystem::remove_all(folder);
        engine::Application::SetPersistentDataPath(_previousData);
    }

    virtual void Relaunch() {
        engine.reset();
        engine::LegacyStore::ClearCache();
        ResetProcessStatics();
        StartEngine();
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
    // What a launch after an earlier version that kept everything in the legacy library finds:
    // no save file at all (the legacy file stays).
    void RemoveAllSaved() const { qv::QuorvalenSave::RemoveFiles(qv::QuorvalenSave::FileExt); }

    // Each test binary says which class-wide saved values its services keep.
    virtual void ResetStatics() {}

    std::filesystem::path folder;

private:
    void ResetProcessStatics() {
        qv::OwnQuorvalenSaveData::SaveVersion.clear();
        ResetStatics();
    }
    std::string _prefix;
    std::string _previousData;
};

} // namespace qvtest
