// The scripted player's clock: a run on the real clock (a window) steps evenly once the player
// comes, so a windowed autoplay plays as the headless one does, however slow the frames are.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/autoplay/Autoplay.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"

namespace {

engine::EngineSettings RealClock() {
    engine::EngineSettings settings;
    settings.manualStep = 0;
    return settings;
}

TEST(AutoplayClock, ARunOnTheRealClockStepsEvenlyEvenWhenItsFramesAreSlow) {
    engine::Engine engine(RealClock());
    ASSERT_EQ(engine.GetManualClock(), nullptr);
    std::FILE* sink = std::tmpfile();
    qv::autoplay::AutoplayOptions options;
    options.out = sink;
    qv::autoplay::Autoplay player(options);
    ASSERT_NE(engine.GetManualClock(), nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        // A frame far slower than the step, as on a loaded machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        engine.Tick();
        EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), static_cast<float>(qv::autoplay::Autoplay::FixedStep));
    }
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble(), 3 * qv::autoplay::Autoplay::FixedStep, 1e-9);
    std::fclose(sink);
}

TEST(AutoplayClock, APlayerThatComesAfterTheFirstFramesSaysItPlaysOnTheRealClock) {
    engine::Engine engine(RealClock());
    engine.Tick();
    engine::LogCapture log(true);
    qv::autoplay::Autoplay player({});
    EXPECT_EQ(engine.GetManualClock(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

} // namespace
