/*
 * Owns the driver and the screen, and turns driver reports into stored state, engine notices and
 * events, in that order. Construction makes the server current, starts the driver and registers
 * Poll with the engine if one exists; destruction undoes this. Servers form a chain through their
 * previous pointers, so an older one becomes current again when a newer one goes.
 */
#include "platform/display/DisplayServer.h"

#include <algorithm>

#include "platform/display/DisplayDriverHeadless.h"
#include "platform/display/SignalWatch.h"

namespace engine {

DisplayServer* DisplayServer::_current = nullptr;
std::uint64_t DisplayServer::_lastSerial = 0;

DisplayDrivers DisplayServer::HeadlessOnly() {
    return DisplayDrivers({"Headless", [] { return std::make_unique<DisplayDriverHeadless>(); }});
}

// Never becomes current and has no driver, which is why Poll and the destructor check for one.
DisplayServer& DisplayServer::StandIn() {
    static DisplayServer standIn{StandInTag{}};
    return standIn;
}

DisplayServer::DisplayServer(StandInTag) {}

DisplayServer::DisplayServer(const DisplayDrivers& drivers, const std::string& requested, DisplayRequest request)
    : _request(std::move(request)), _serial(++_lastSerial) {
    // The screen is the request until the driver reports the real one.
    screen.width = std::max(1, _request.width);
    screen.height = std::max(1, _request.height);
    screen.dpi = _request.dpi;
    if (_current) Log::Error("DisplayServer: a second display server was made while one exists; the new one takes over");
    _previous = _current;
    _current = this;
    _driver = drivers.Start(*this, requested, "Display", &_startFailure);
    if (!_driver) _driver = std::make_unique<DisplayDriverHeadless>();
    _driverName = _driver->Name();
    if (Engine::Exists()) _system = Engine::Get().AddSystem(LoopPhase::Input, "display.poll", [this] { Poll(); });
}

DisplayServer::~DisplayServer() {
    // Polling stops first, so that no frame can reach the driver while it is being finished.
    if (_system && Engine::Exists()) Engine::Get().RemoveSystem(_system);
    if (_watchingSignals) SignalWatch::Stop();
    if (_driver) _driver->Finish();
    _driver.reset();
    // The one this took over from is live again (if it still exists).
    if (_current == this) _current = _previous;
    // Unlinks this server wherever it sits in the chain: if A, B and C were made in turn and B
    // goes, C now points back to A and not to a destroyed server.
    for (DisplayServer* s = _current; s; s = s->_previous)
        if (s->_previous == this) s->_previous = _previous;
}

bool DisplayServer::IsHeadless() const { return dynamic_cast<DisplayDriverHeadless*>(_driver.get()) != nullptr; }

void DisplayServer::SetResolution(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Compared after clamping, so asking for 0 on a side that is already 1 raises nothing.
    if (width == screen.width && height == screen.height) return;
    screen.width = width;
    screen.height = height;
    resized.Invoke(width, height);
}

void DisplayServer::Poll() {
    if (_driver) _driver->Poll(*this);
    // The signal is taken only while this server watches, so an unwatched one stays pending.
    if (_watchingSignals && SignalWatch::TakeSignal()) ReportClose();
}

void DisplayServer::ReportResize(int width, int height) { SetResolution(width, height); }

void DisplayServer::ReportDpi(float dpi) {
    if (dpi > 0) screen.dpi = dpi;
}

void DisplayServer::ReportFocus(bool focused) {
    if (focused == _focused) return;
    // Stored before anyone is told, so a handler that reports the same focus again returns at
    // once.
    _focused = focused;
    if (Engine::Exists()) Engine::Get().NotifyFocus(focused);
    focusChanged.Invoke(focused);
}

void DisplayServer::ReportMinimized(bool minimized) {
    if (minimized == _minimized) return;
    _minimized = minimized;
    // A phone pauses the game when it goes to the background and resumes it on return.
    if (Engine::Exists()) Engine::Get().NotifyPause(minimized);
    minimizedChanged.Invoke(minimized);
}

void DisplayServer::ReportClose() {
    // The request is never cleared, so a window close followed by a quit event or a signal asks
    // the engine only once.
    if (_closeRequested) return;
    _closeRequested = true;
    if (Engine::Exists()) Engine::Get().RequestQuit();
    closeRequested.Invoke();
}

void DisplayServer::WatchSignals() {
    if (_watchingSignals) return;
    _watchingSignals = true;
    SignalWatch::Start();
}

} // namespace engine
