#pragma once
// A headless engine for the widget tests: a screen, a log that records errors, and helpers
// to run the clock for a number of seconds.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiServer.h"
#include "support/EngineFixture.h"

namespace qvtest {

class WidgetsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& message) {
            if (level == engine::LogLevel::Error) errors.push_back(message);
        });
        SetScreen(1080, 1920);
    }
    void TearDown() override {
        engine::Log::SetSink(_previousSink);
        engine::Screen::ClearSafeArea();
        EngineFixture::TearDown();
    }

    // The display server's screen, which the engine and the UI both read.
    void SetScreen(int width, int height) { engine::Screen::SetResolution(width, height); }
    // Frames of 1/60 s covering at least `seconds`.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))); }

    engine::RectTransform* MakeRect(const char* name, engine::Transform* parent = nullptr) {
        return engine::RectTransform::Create(name, parent);
    }

    std::vector<std::string> errors;

private:
    engine::Log::Sink _previousSink;
};

} // namespace qvtest
