/*
 * Maps each impact kind to a fixed vibration pattern and hands it to the vibrator in a form the
 * device's API level allows. The constructor derives that level once from the operating-system
 * text, and IsSupported compares it with the minimum on each play. OneShot and Waveform fall back
 * to a plain buzz below the minimum; TapticManager checks IsSupported first, so only other callers
 * reach that fallback.
 */
#include "services/haptics/AndroidTapticInvoker.h"

#include <cctype>
#include <cmath>
#include <numeric>

#include "platform/device/Vibrator.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/SystemInfo.h"

namespace qv {

namespace {
// Off and on times from an initial 0, one amplitude per timing.
const std::vector<std::int64_t> LightTimings{0, 20};
const std::vector<int> LightAmplitudes{0, 40};
const std::vector<std::int64_t> MediumTimings{0, 40};
const std::vector<int> MediumAmplitudes{0, 120};
const std::vector<std::int64_t> HeavyTimings{0, 80};
const std::vector<int> HeavyAmplitudes{0, 255};
// Timings and amplitudes pair up by index, so both lists must stay equally long. Here: no wait, 20
// ms at 40, 20 ms of silence, then 80 ms at 255.
const std::vector<std::int64_t> SuccessTimings{0, 20, 20, 80};
const std::vector<int> SuccessAmplitudes{0, 40, 0, 255};
const std::vector<std::int64_t> WarningTimings{0, 80, 20, 40};
const std::vector<int> WarningAmplitudes{0, 255, 0, 120};
const std::vector<std::int64_t> FailureTimings{0, 40, 20, 40, 20, 80, 20, 20};
const std::vector<int> FailureAmplitudes{0, 120, 0, 120, 0, 255, 0, 40};

// A float cut towards zero into [lo, hi]; NaN gives lo.
std::int64_t Truncated(float value, std::int64_t lo, std::int64_t hi) {
    // NaN is the one value unequal to itself. It has to be caught first, as it would pass both
    // limit checks and reach the cast.
    if (!(value == value)) return lo;
    const double cut = std::trunc(static_cast<double>(value));
    // Limits are applied before the cast, because casting an out-of-range number to an integer is
    // undefined. With limits 0 and 255, 300.7 gives 255 and 12.9 gives 12.
    if (cut <= static_cast<double>(lo)) return lo;
    if (cut >= static_cast<double>(hi)) return hi;
    return static_cast<std::int64_t>(cut);
}
} // namespace

AndroidTapticInvoker::AndroidTapticInvoker() {
    const std::string os = engine::SystemInfo::operatingSystem();
    // Desktop and headless runs are not Android: no haptics there, and nothing to report.
    if (os.rfind("Android", 0) != 0) return;
    // A level of 0 is below the supported minimum, so a failed parse switches haptics off without
    // a separate flag.
    _sdkVersion = ParseSdkVersion(os);
    if (_sdkVersion == 0)
        engine::Log::Warning("AndroidTapticInvoker: no API level in \"" + os + "\"; haptics stay off");
}

// Looks at the first dash only. In "Android OS 13 / API-33 (...)" the part is "33 ", whose digits
// build 3, then 33, and the blank is skipped. Three characters allow at most 999, so the value
// can't overflow.
int AndroidTapticInvoker::ParseSdkVersion(const std::string& operatingSystem) {
    const std::size_t dash = operatingSystem.find('-');
    if (dash == std::string::npos) return 0;
    // The three characters after the dash, blanks around the number allowed.
    const std::string part = operatingSystem.substr(dash + 1, 3);
    std::size_t i = 0;
    while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i])))
        ++i;
    int value = 0;
    std::size_t digits = 0;
    while (i < part.size() && std::isdigit(static_cast<unsigned char>(part[i]))) {
        value = value * 10 + (part[i] - '0');
        ++i;
        ++digits;
    }
    while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i])))
        ++i;
    // Anything left over rejects the whole part: "9 (" stops at the bracket and gives 0, as does a
    // part without digits.
    if (digits == 0 || i != part.size()) return 0;
    return value;
}

void AndroidTapticInvoker::Impact(ImpactFeedback feedback) {
    switch (feedback) {
    case ImpactFeedback::Light:
        // The -1 means no repeat, as in Android's own waveform call.
        Waveform(LightTimings, LightAmplitudes, -1);
        break;
    case ImpactFeedback::Medium:
        Waveform(MediumTimings, MediumAmplitudes, -1);
        break;
    case ImpactFeedback::Heavy:
        Waveform(HeavyTimings, HeavyAmplitudes, -1);
        break;
    case ImpactFeedback::Success:
        Waveform(SuccessTimings, SuccessAmplitudes, -1);
        break;
    case ImpactFeedback::Warning:
        Waveform(WarningTimings, WarningAmplitudes, -1);
        break;
    case ImpactFeedback::Failure:
        Waveform(FailureTimings, FailureAmplitudes, -1);
        break;
    case ImpactFeedback::Selection:
        // Uses the duration and strength of the Light pattern, 20 ms at 40, but as a one-shot.
        OneShot(LightDuration, LightAmplitude);
        break;
    default:
        break;
    }
}

void AndroidTapticInvoker::CustomImpact(float amplitude, float frequency) {
    // Values from a text field: NaN or out-of-range numbers must not reach the integer cast.
    OneShot(Truncated(frequency, 0, 60'000), static_cast<int>(Truncated(amplitude, 0, 255)));
}

void AndroidTapticInvoker::OneShot(std::int64_t milliseconds, int amplitude) {
    if (IsSupported())
        engine::Vibrator::OneShot(milliseconds, amplitude);
    else
        engine::Vibrator::Vibrate(milliseconds);
}

// The fallback sum includes the pauses: the Success pattern becomes one buzz of 0 + 20 + 20 + 80 =
// 120 ms.
void AndroidTapticInvoker::Waveform(const std::vector<std::int64_t>& timings,
                                    const std::vector<int>& amplitudes, int repeat) {
    if (IsSupported())
        engine::Vibrator::Waveform(timings, amplitudes, repeat);
    else // older vibrators have no amplitudes: the whole pattern as one plain buzz
        engine::Vibrator::Vibrate(std::accumulate(timings.begin(), timings.end(), std::int64_t{0}));
}

} // namespace qv
