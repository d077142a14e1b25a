#pragma once
// Stand-in for the phone's vibrator service. Nothing shakes: every request is recorded, in
// order, so tests and tools can read back what the game asked for. A test can also take the
// vibrator away (a device without one), after which requests are refused and not recorded.
//
// Requests mirror what the platform offers: a plain vibration of some milliseconds, a one-shot
// at an amplitude (1 to 255), and a waveform of alternating off/on timings with one amplitude
// per timing, played once (repeat -1) or repeated from an index.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Vibrator {
public:
    enum class Kind { Plain, OneShot, Waveform };

    struct Request {
        Kind kind = Kind::Plain;
        std::vector<std::int64_t> timings; // milliseconds; one entry for Plain and OneShot
        std::vector<int> amplitudes;       // empty for Plain
        int repeat = -1;
        bool operator==(const Request&) const = default;
    };

    // How long the platform's plain vibration (one without a duration of its own) lasts.
    static constexpr std::int64_t PlainMilliseconds = 400;

    static bool HasVibrator();
    static void SetHasVibrator(bool value);

    // Each returns false (and records nothing) without a vibrator or for a request that the
    // platform would reject: no positive duration, an amplitude outside 0..255, timings and
    // amplitudes of different lengths, a repeat index past the waveform.
    static bool Vibrate(std::int64_t milliseconds);
    static bool OneShot(std::int64_t milliseconds, int amplitude);
    static bool Waveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                         int repeat);

    static std::vector<Request> Requests();
    // Forgets the recorded requests and gives the vibrator back.
    static void Reset();
};

} // namespace engine
