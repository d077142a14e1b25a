#pragma once
// The main-thread queue: work posted from anywhere (another thread included) runs on the
// main thread at the loop's next drain point. Task continuations and delays go through it.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThread {
public:
    // Thread-safe.
    static void Post(std::function<void()> work);
    // Runs `work` on the main thread once `seconds` of real time have passed (main thread only).
    static void PostAfter(double seconds, std::function<void()> work);
    // Runs everything posted so far (work posted while running waits for the next drain).
    // Returns the number of items run.
    static int RunPending();
    static bool HasPending();
    // Drops everything queued (engine shutdown).
    static void Clear();
    // Real time source for PostAfter; the engine installs its clock.
    static void SetTimeSource(std::function<double()> now);
    static double Now();
};

} // namespace engine
