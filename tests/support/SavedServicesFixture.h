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
#include "platform/engine/runtime/Application.h"
#include "platform/render/SystemInfo.h"
#include "platform/storage/LegacyStore.h"
#include "save/QuorvalenSave.h"
#include "support/SaveFolderFixture.h"

namespace qvtest {

class SavedServicesFixture : public SaveFolderFixture {
protected:
    static constexpr const char* RecentAndroid = "Android OS 13 / API-33 (TQ3A.230901.001)";

    SavedServicesFixture() : SaveFolderFixture("qv_services") {}

    void SetUp() override {
        engine::DeviceClock::SetLocalNow(engine::DateTime(2026, 3, 1, 10, 0, 0, engine::DateTimeKind::Local));
        engine::SystemInfo::SetOperatingSystem(RecentAndroid);
        engine::Vibrator::Reset();
        SaveFolderFixture::SetUp();
    }
    void TearDown() override {
        SaveFolderFixture::TearDown();
        engine::DeviceClock::UseSystemClock();
        engine::SystemInfo::ResetToHost();
        engine::Vibrator::Reset();
    }
    void SetLocalNow(int hour, int minute, int second = 0, int day = 1) {
        engine::DeviceClock::SetLocalNow(
            engine::DateTime(2026, 3, day, hour, minute, second, engine::DateTimeKind::Local));
    }
};

} // namespace qvtest
