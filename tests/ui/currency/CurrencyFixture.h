/*
 * Gives currency tests a known balance and control over time. SetUp starts the base engine first,
 * then installs a config provider and a log sink that both capture the fixture. TearDown takes
 * these out before the base is shut down, so neither can be called on a dead fixture. A derived
 * SetUp has to call this one before it touches a currency.
 */
#pragma once
// A saved-services engine with the main currency configured to start at 100, a log that
// records errors, real-time helpers, and the time scale put back afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/content/ConfigLookup.h"
#include "economy/currencies/CurrencyDataConfig.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "support/SavedServicesFixture.h"

namespace qvtest {

class CurrencyFixture : public SavedServicesFixture {
protected:
    void SetUp() override {
        SavedServicesFixture::SetUp();
        config = engine::ScriptableObject::CreateInstance<qv::CurrencyDataConfig>();
        config->defaultValue = 100;
        // Answers by type alone and ignores the name; other config types get null.
        qv::ConfigLookup::SetProvider(
            [this](std::type_index type, const std::string&) -> std::shared_ptr<engine::ScriptableObject> {
                return type == typeid(qv::CurrencyDataConfig) ? config : nullptr;
            });
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& message) {
            if (level == engine::LogLevel::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Log::SetSink(_previousSink);
        qv::ConfigLookup::SetProvider(nullptr);
        SavedServicesFixture::TearDown();
    }
    // Counts 60 frames to the second and rounds a part frame up: 0.2 s is 12 frames, 0.01 s is 1.
    // The small subtraction stops rounding noise just above a whole number from adding a frame.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))); }

    std::shared_ptr<qv::CurrencyDataConfig> config;
    std::vector<std::string> errors;

private:
    engine::Log::Sink _previousSink;
};

} // namespace qvtest
