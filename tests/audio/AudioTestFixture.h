/*
 * Gives audio tests their configurations and units without any content on disk. InstallConfigs
 * builds one configuration for music and one for effects and registers a provider that serves them
 * from the map, so systems started later find them by key. Tests change the defaults and install
 * again, or edit the map's entries directly, before starting a system.
 */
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
#include "core/content/ConfigLookup.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/runtime/Application.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "support/SaveFolderFixture.h"

namespace qvtest {

class AudioFixture : public SaveFolderFixture {
protected:
    AudioFixture() : SaveFolderFixture("qv_audio") {}

    void SetUp() override {
        SaveFolderFixture::SetUp();
        InstallConfigs();
    }
    void TearDown() override {
        SaveFolderFixture::TearDown();
        // The provider captures this fixture, so it must be removed before the fixture is
        // destroyed.
        qv::ConfigLookup::SetProvider(nullptr);
    }
    // A new process on the same save folder.
    void Relaunch() override {
        SaveFolderFixture::Relaunch();
        // Builds new configuration objects, so edits a test made to the old ones do not survive a
        // relaunch.
        InstallConfigs();
    }

    void InstallConfigs() {
        configs.clear();
        for (const char* key : {"Music", "Sfx"}) {
            auto config = engine::ScriptableObject::CreateInstance<qv::AudioSystemConfig>();
            config->SetName(std::string(key) + " config");
            config->SetMixer(qv::AudioSystemPool::CreateDefaultMixer(key));
            // A key missing from the map is inserted as false, so a test that replaces the map
            // should name both systems.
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


    // A unit with one silent clip `seconds` long (the headless driver plays it for that long).
    static std::shared_ptr<qv::AudioSystemUnit> MakeUnit(const std::string& name, float seconds = 1.f,
                                                         bool loop = false) {
        auto unit = engine::ScriptableObject::CreateInstance<qv::AudioSystemUnit>();
        unit->SetName(name);
        // At 1000 samples a second, 0.05 seconds becomes 50 samples on one channel.
        unit->Clips.push_back(engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000));
        unit->IsLoop = loop;
        return unit;
    }

    std::map<std::string, bool> defaultAvailability{{"Music", true}, {"Sfx", true}};
    std::map<std::string, std::shared_ptr<qv::AudioSystemConfig>> configs;
};

} // namespace qvtest
