// Texts rebuilt every frame: currency balances and countdowns.
#include <benchmark/benchmark.h>

#include "core/text/StringUtils.h"
#include "core/text/TextsSettings.h"
#include "core/time/TimeUtils.h"

namespace {

// The value grows by one each pass, so no two neighbouring calls format the same number: 1234567,
// then 1234568.
void BigNumber(benchmark::State& state) {
    double value = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::StringUtils::BigNumberToString(value, 3, true));
        value += 1.0;
    }
}
BENCHMARK(BigNumber);

void SmallNumber(benchmark::State& state) {
    double value = 12.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::StringUtils::BigNumberToString(value, 3, true));
        // The value walks from 12 up to 999 and then returns to 12, so it never reaches a
        // thousand.
        value = value < 999 ? value + 1.0 : 12.0;
    }
}
BENCHMARK(SmallNumber);

void Countdown(benchmark::State& state) {
    // The source lambda returns the address of this object and is handed to TimeUtils, so the
    // object is static to stay valid after the function returns.
    static qv::TextsSettings texts;
    qv::TimeUtils::SetTextsSettingsSource([] { return &texts; });
    qv::TimeVisualizeInfo info;
    info.IsAutomaticFormat = true;
    info.ShouldAddTimeName = true;
    // The countdown starts at five hours and loses one second per iteration, so the second text is
    // for 4:59:59.
    std::int64_t ticks = engine::TimeSpan::TicksPerHour * 5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::TimeUtils::TimeToString(engine::TimeSpan(ticks), info));
        ticks -= engine::TimeSpan::TicksPerSecond;
    }
}
BENCHMARK(Countdown);

void SnakeCase(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::StringUtils::ToSnakeCase("FingerprintLockScreen"));
}
BENCHMARK(SnakeCase);

} // namespace
