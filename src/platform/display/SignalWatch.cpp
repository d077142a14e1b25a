/*
 * Notes SIGINT and SIGTERM in a flag that is polled later, since little else is allowed inside a
 * signal handler. Starts and stops are counted.
 */
#include "platform/display/SignalWatch.h"

#include <csignal>

namespace engine::SignalWatch {

namespace {
volatile std::sig_atomic_t g_signalled = 0;
int g_depth = 0;
struct sigaction g_oldInt;
struct sigaction g_oldTerm;

extern "C" void OnSignal(int) { g_signalled = 1; }
} // namespace

void Start() {
    // Only the outermost Start saves the old handlers; a nested one would save ours instead, and
    // Stop could not restore them.
    if (g_depth++ > 0) return;
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &g_oldInt);
    sigaction(SIGTERM, &action, &g_oldTerm);
}

void Stop() {
    if (g_depth == 0 || --g_depth > 0) return;
    sigaction(SIGINT, &g_oldInt, nullptr);
    sigaction(SIGTERM, &g_oldTerm, nullptr);
}

bool TakeSignal() {
    if (!g_signalled) return false;
    g_signalled = 0;
    return true;
}

void Raise() { g_signalled = 1; }

} // namespace engine::SignalWatch
