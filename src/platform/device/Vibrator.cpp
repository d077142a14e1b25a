/*
 * Checks vibration requests and keeps the accepted ones in a process-wide list behind a mutex.
 * Vibrate, OneShot and Waveform validate their own arguments and then go through Record, the one
 * place that tests for a vibrator and appends. HasVibrator and Requests read the same state, which
 * Reset returns to its starting values.
 */
#include "platform/device/Vibrator.h"

#include <mutex>

#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    bool hasVibrator = true;
    std::vector<Vibrator::Request> requests;
};
State& S() {
    static State state;
    return state;
}

bool Record(Vibrator::Request request) {
    State& s = S();
    // The flag test and the append share one lock, so a SetHasVibrator(false) on another thread
    // cannot slip between them.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.hasVibrator) return false;
    s.requests.push_back(std::move(request));
    return true;
}
} // namespace

bool Vibrator::HasVibrator() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().hasVibrator;
}

void Vibrator::SetHasVibrator(bool value) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().hasVibrator = value;
}

bool Vibrator::Vibrate(std::int64_t milliseconds) {
    if (milliseconds <= 0) return false;
    return Record({Kind::Plain, {milliseconds}, {}, -1});
}

bool Vibrator::OneShot(std::int64_t milliseconds, int amplitude) {
    if (milliseconds <= 0 || amplitude < 1 || amplitude > 255) {
        Log::Warning("Vibrator: one-shot of " + std::to_string(milliseconds) + " ms at amplitude " +
                     std::to_string(amplitude) + " refused");
        return false;
    }
    return Record({Kind::OneShot, {milliseconds}, {amplitude}, -1});
}

bool Vibrator::Waveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                        int repeat) {
    // With three timings, repeat may be -1, 0, 1 or 2; 3 is refused.
    bool valid = !timings.empty() && timings.size() == amplitudes.size() && repeat >= -1 &&
                 repeat < static_cast<int>(timings.size());
    std::int64_t total = 0;
    for (std::int64_t t : timings) {
        if (t < 0) valid = false;
        total += t;
    }
    // Unlike in OneShot, amplitude 0 is accepted here, for the silent steps.
    for (int a : amplitudes)
        if (a < 0 || a > 255) valid = false;
    // Single zero timings are fine, but {0, 0} totals 0 and is refused, while {0, 200} passes.
    if (!valid || total <= 0) {
        Log::Warning("Vibrator: waveform refused (timings and amplitudes do not match the platform's rules)");
        return false;
    }
    return Record({Kind::Waveform, timings, amplitudes, repeat});
}

std::vector<Vibrator::Request> Vibrator::Requests() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().requests;
}

void Vibrator::Reset() {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().requests.clear();
    S().hasVibrator = true;
}

} // namespace engine
