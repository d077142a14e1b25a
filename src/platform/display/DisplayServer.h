#pragma once
// The display server: the window and the screen. It keeps the one copy of the screen (size,
// DPI, safe area, orientation) that render, UI, input and `Screen` read, and turns the
// window's events into the engine's: a close (window, SIGINT, SIGTERM) asks the loop to end,
// focus changes become focus notices, minimising and restoring become pause notices, and a
// resize updates the screen and raises `resized` so canvases lay themselves out again.
//
// The driver is chosen when the server is built (see DisplayDrivers); the server never sees
// a window system's headers.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayDriver.h"
#include "platform/display/ScreenData.h"
#include "platform/engine/runtime/DriverRegistry.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/runtime/Event.h"

namespace engine {

class DisplayServer;
using DisplayDrivers = DriverRegistry<DisplayDriver, DisplayServer>;

class DisplayServer : public EngineServer {
public:
    // Only the headless driver; the application adds the window drivers it was built with.
    static DisplayDrivers HeadlessOnly();

    DisplayServer(const DisplayDrivers& drivers, const std::string& requested, DisplayRequest request);
    ~DisplayServer() override;
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // The live server, or (when none exists) a process-wide stand-in screen, so the screen
    // can be read and written at any time. A plain pointer read: `Screen` calls it often.
    static DisplayServer& Get() { return _current ? *_current : StandIn(); }
    static bool Exists() { return _current != nullptr; }
    // Every server made in this process has its own number, so that a subscriber can tell
    // the server it subscribed to from a later one (which may sit at the same address).
    std::uint64_t Serial() const { return _serial; }
    // The live server if it is the one numbered `serial`, else null.
    static DisplayServer* Live(std::uint64_t serial) {
        return _current && serial != 0 && _current->_serial == serial ? _current : nullptr;
    }

    const std::string& DriverName() const { return _driverName; }
    // Why the requested driver did not start (empty when it did).
    const std::string& StartFailure() const { return _startFailure; }
    bool IsHeadless() const;
    DisplayDriver* Driver() const { return _driver.get(); }
    template <typename T> T* DriverAs() const { return dynamic_cast<T*>(_driver.get()); }
    const DisplayRequest& Request() const { return _request; }

    ScreenData screen;
    bool HasFocus() const { return _focused; }
    bool IsMinimized() const { return _minimized; }
    bool CloseRequested() const { return _closeRequested; }

    // Changes the screen size the game lays out for (clamped to at least one pixel) and
    // raises `resized` when it changed.
    void SetResolution(int width, int height);

    // Reads the window's events now (the engine calls it first in every frame).
    void Poll();

    // Drivers report here.
    void ReportResize(int width, int height);
    void ReportDpi(float dpi);
    void ReportFocus(bool focused);
    void ReportMinimized(bool minimized);
    void ReportClose();

    // SIGINT and SIGTERM close the game as a window close does, for as long as this server
    // lives (the earlier handlers come back after). Off unless asked: a test binary keeps
    // the default handling.
    void WatchSignals();

    // Width and height in pixels.
    Event<int, int> resized;
    Event<bool> focusChanged;
    Event<bool> minimizedChanged;
    Event<> closeRequested;

private:
    struct StandInTag {};
    explicit DisplayServer(StandInTag);
    static DisplayServer& StandIn();

    static DisplayServer* _current;
    static std::uint64_t _lastSerial;
    std::uint64_t _serial = 0; // 0: the stand-in
    DisplayServer* _previous = nullptr; // the live server this one took over from
    DisplayRequest _request;
    std::unique_ptr<DisplayDriver> _driver;
    std::string _driverName;
    std::string _startFailure;
    bool _focused = true;
    bool _minimized = false;
    bool _closeRequested = false;
    bool _watchingSignals = false;
    Engine::SystemId _system = 0;
};

} // namespace engine
