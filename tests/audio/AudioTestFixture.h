#pragma once
// A headless engine with a save folder of its own and audio configurations made in code.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "audio/AudioSystemConfig.h"
#include "audio/AudioSystemPool.h"
#include "audio/AudioSystemUnit.h"
#include "core/ConfigLookup.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "support/EngineFixture.h"

namespace qvtest {

class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("qv_audio_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Application::SetVersion("1.0");
        engine::LegacyStore::ClearCache();
        qv::OwnQuorvalenSaveData::SaveVersion.clear();
        EngineFixture::SetUp();
        InstallConfigs();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        qv::ConfigLookup::SetProvider(nullptr);
        engine::LegacyStore::ClearCache();
        std::filesystem::remove_all(folder);
    }

    // A new process on the same save folder.
    void Relaunch() {
        engine.reset();
        qv::OwnQuorvalenSaveData::SaveVersion.clear();
        engine::LegacyStore::ClearCache();
        engine = std::make_unique<engine::Engine>(settings);
        scene = engine->Scenes().CreateScene("TestScene", 0);
        InstallConfigs();
    }

    void InstallConfigs() {
        configs.clear();
        for (const char* key : {"Music", "Sfx"}) {
            auto config = engine::ScriptableObject::CreateInstance<qv::AudioSystemConfig>();
            config->SetName(std::string(key) + " config");
            config->SetMixer(qv::AudioSystemPool::CreateDefaultMixer(key));
            config->SetDefaultAvailability(defaultAvailability[key]);
            configs[key] = config;
        }
        qv::ConfigLookup::SetProvider(
            [this](std::type_index type,
                   const std::string& key) -> std::shared_ptr<engine::ScriptableObject> {
                auto it = configs.find(key);
                if (type != typeid(qv::AudioSystemConfig) || it == configs.end()) return nullptr;
                return it->second;
            });
    }

    void WriteLegacy(const std::string& json) {
        std::ofstream(folder / engine::LegacyStore::DefaultFile) << json;
        engine::LegacyStore::ClearCache();
    }

    // A unit with one silent clip `seconds` long (the headless driver plays it for that long).
    static std::shared_ptr<qv::AudioSystemUnit> MakeUnit(const std::string& name, float seconds = 1.f,
                                                         bool loop = false) {
        auto unit = engine::ScriptableObject::CreateInstance<qv::AudioSystemUnit>();
        unit->SetName(name);
        unit->Clips.push_back(engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000));
        unit->IsLoop = loop;
        return unit;
    }

    std::filesystem::path folder;
    std::map<std::string, bool> defaultAvailability{{"Music", true}, {"Sfx", true}};
    std::map<std::string, std::shared_ptr<qv::AudioSystemConfig>> configs;
};

} // namespace qvtest
