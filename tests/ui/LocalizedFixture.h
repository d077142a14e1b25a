#pragma once
// A headless engine with the localisation tables of a test loaded, the device in English and
// nothing saved between tests.

#include <initializer_list>

#include "platform/localization/LocalizationManager.h"
#include "platform/render/SystemInfo.h"
#include "support/EngineFixture.h"

namespace qvtest {

class LocalizedFixture : public EngineFixture {
protected:
    void LoadTables(std::initializer_list<const char*> tables) {
        engine::LocalizationManager::Reset();
        engine::LocalizationManager::SetLanguageStore([] { return std::string(); },
                                                      [](const std::string&) {});
        engine::SystemInfo::SetDeviceLocale("en-US");
        int index = 0;
        for (const char* table : tables)
            ASSERT_TRUE(engine::LocalizationManager::LoadFromJson(table, "table" + std::to_string(index++)));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::LocalizationManager::Reset();
        engine::SystemInfo::ResetToHost();
    }
};

} // namespace qvtest
