#pragma once
// SIGINT and SIGTERM caught as a request to close, read once a frame by the display server.
// A handler may only set a flag, so the close itself happens on the main thread.

namespace engine::SignalWatch {

// Installs the handlers (nested calls count; the last Stop puts the earlier handlers back).
void Start();
void Stop();
// True once after a signal arrived.
bool TakeSignal();
// As if a signal had arrived (tests).
void Raise();

} // namespace engine::SignalWatch
