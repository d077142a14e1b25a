// The display server: driver choice with fallback, the one screen every server reads, the
// window's notices, and (where a display exists) a real window with an OpenGL context.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "app/Servers.h"
#include "platform/display/DisplayDriverHeadless.h"
#include "platform/display/DisplayDriverSdl.h"
#include "platform/display/DisplayServer.h"
#include "platform/engine/basics/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputServer.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/RenderServer.h"
#include "platform/render/Screen.h"
#include "platform/render/assets/Texture2D.h"
#include "platform/render/Screenshot.h"
#include "platform/render/gl/GlRenderDriver.h"
#include "platform/ui/UiServer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A window system that opens or refuses as told.
class FakeDriver : public DisplayDriverHeadless {
public:
    // The counter belongs to the caller and must outlive the driver, which adds to it each time
    // Finish() runs.
    FakeDriver(const char* name, bool opens, int* finished) : _name(name), _opens(opens), _finished(finished) {}
    const char* Name() const override { return _name; }
    bool Init(DisplayServer& server, std::string& error) override {
        if (!_opens) {
            // This text becomes the display server's StartFailure() when the driver is the first
            // to fail, hence the name in it.
            error = std::string(_name) + " is unplugged";
            return false;
        }
        return DisplayDriverHeadless::Init(server, error);
    }
    void Finish() override { ++*_finished; }

private:
    const char* _name;
    bool _opens;
    int* _finished;
};

class DisplayTest : public qvtest::EngineFixture {};

// A is tried before B, and headless comes last. The request picks where to start, each driver that
// fails costs one warning, and an unknown name goes straight to headless. With both failing there
// are two warnings, but StartFailure() keeps the first reason, "A is unplugged".
TEST_F(DisplayTest, ARequestedDriverThatFailsFallsDownTheListWithOneWarning) {
    struct Case {
        const char* name;
        bool firstOpens, secondOpens;
        std::string requested;
        const char* expected;
        int warnings;
        const char* failure;
    };
    const Case cases[] = {
        {"first opens", true, true, "", "A", 0, ""},
        {"first fails, second opens", false, true, "A", "B", 1, "A is unplugged"},
        {"both fail", false, false, "A", "Headless", 2, "A is unplugged"},
        {"the second asked for", true, true, "B", "B", 0, ""},
        {"unknown name", true, true, "Vulkan", "Headless", 1, "no driver named 'Vulkan'"},
        {"headless asked for", true, true, "Headless", "Headless", 0, ""},
    };
    // This engine's own display goes first, so the cases' servers are the only ones.
    engine.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = std::make_unique<Engine>();
        int finished = 0;
        DisplayDrivers drivers = DisplayServer::HeadlessOnly();
        // The factories capture the case and the counter by reference, so the display that uses
        // them is destroyed before this pass of the loop ends.
        drivers.Add("A", [&] { return std::make_unique<FakeDriver>("A", c.firstOpens, &finished); });
        drivers.Add("B", [&] { return std::make_unique<FakeDriver>("B", c.secondOpens, &finished); });
        LogCapture log;
        auto display = std::make_unique<DisplayServer>(drivers, c.requested, DisplayRequest{});
        EXPECT_EQ(display->DriverName(), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(display->StartFailure(), c.failure);
        // A driver that failed was finished before the next was tried.
        const int failed = (c.requested == "A" ? (!c.firstOpens) + (!c.firstOpens && !c.secondOpens) : 0);
        // Read while the display is alive, because ending it would also finish the driver that did
        // open.
        EXPECT_EQ(finished, failed);
        // The display goes before the engine it was made under.
        display.reset();
        engine.reset();
    }
    // Gives the fixture back the engine that the loop took away.
    StartEngine();
}

TEST_F(DisplayTest, TheSdlDriverWithoutAGlCapableDisplayFallsBackToHeadlessSayingWhy) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // A copy, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable. An unset variable is told apart by the null pointer and is unset again later.
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1); // a video driver without OpenGL
    // The old engine goes first, so its servers are gone before new ones are built.
    engine.reset();
    engine = std::make_unique<Engine>();
    qv::ServerOptions options;
    options.headless = false;
    LogCapture log;
    servers = qv::BuildServers(*engine, options);
    // Restored as soon as the servers are built and ahead of the checks, so that a failing one
    // cannot leave the dummy driver to the window tests.
    if (previous)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_TRUE(servers.Headless());
    EXPECT_FALSE(servers.headlessReason.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Display: driver SDL cannot start"), 1);
    EXPECT_STREQ(servers.input->Driver()->Name(), "Scripted") << "no window, so no window input";
    EXPECT_STREQ(servers.render->Driver().Name(), "Headless");
    // The fixture's former scene went with the engine that was replaced, so it needs one in the
    // new engine.
    scene = engine->Scenes().CreateScene("TestScene", 0);
}

TEST_F(DisplayTest, TheScreenIsTheDisplayServersAndChangesAreHeardOnce) {
    int heard = 0;
    servers.display->resized.Subscribe([&heard](int, int) { ++heard; });
    Screen::SetResolution(720, 1280);
    Screen::SetResolution(720, 1280); // no change, no event
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(servers.display->screen.width, 720);
    EXPECT_EQ(UiServer::ScreenSize(), Vector2(720, 1280));
    // Landscape swaps the two sides, 720 x 1280 becoming 1280 x 720, and that counts as one more
    // change of size.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(UiServer::ScreenSize(), Vector2(1280, 720));
    // Each side is raised to at least 1, so a size that is divided by later cannot be zero or
    // negative.
    Screen::SetResolution(0, -3);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_FLOAT_EQ(UiServer::ScreenDpi(), 420);
}

TEST_F(DisplayTest, RepeatedNoticesAreDeliveredOnceAndACloseOnlyOnce) {
    // Notices are fed in through the headless driver, the same way a real window would report
    // them.
    auto& window = *servers.display->DriverAs<DisplayDriverHeadless>();
    int focusChanges = 0, closes = 0;
    servers.display->focusChanged.Subscribe([&focusChanges](bool) { ++focusChanges; });
    servers.display->closeRequested.Subscribe([&closes] { ++closes; });
    // The window starts out focused, so false, false, true makes two changes: the repeated loss is
    // dropped.
    window.SetFocus(false);
    window.SetFocus(false);
    window.SetFocus(true);
    window.Close();
    window.Close();
    EXPECT_FALSE(servers.display->CloseRequested()) << "events wait for the next poll";
    // One frame polls the driver and delivers what was queued. The close becomes both the event
    // and the engine's request to quit.
    Frames(1);
    EXPECT_EQ(focusChanges, 2);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(DisplayTest, AServerDestroyedInsideItsOwnEventLeavesNothingBehind) {
    // A resize handler that tears the engine down: the UI server's subscription must not be
    // reached once it is gone, and the display must not report after its engine died.
    auto& window = *servers.display->DriverAs<DisplayDriverHeadless>();
    // Both notices are queued before anyone subscribes, and are still heard, because delivery
    // waits for the frame below.
    window.Resize(300, 300);
    window.Close();
    bool torn = false;
    servers.display->resized.Subscribe([&](int, int) { torn = true; });
    Frames(1);
    EXPECT_TRUE(torn);
    engine.reset();
    EXPECT_FALSE(DisplayServer::Exists());
    // Get() returns a usable screen even without a live server, so Screen can still be read after
    // the engine is gone.
    EXPECT_EQ(Screen::width(), DisplayServer::Get().screen.width) << "the stand-in answers once the server is gone";
    StartEngine();
}

TEST_F(DisplayTest, ServersThatOutliveTheirDisplayLeaveALaterDisplaysSubscribersAlone) {
    engine.reset();
    engine = std::make_unique<Engine>();
    auto first = std::make_unique<DisplayServer>(DisplayServer::HeadlessOnly(), "", DisplayRequest{});
    // A serial number names one particular display. It can be looked up after that display is
    // gone, where a kept pointer would dangle.
    const std::uint64_t firstSerial = first->Serial();
    // Subscribes to the display that is alive now; the input server does the same through
    // FollowFocus(). Both then hold subscription tokens of a display that is destroyed before
    // them.
    auto ui = std::make_unique<UiServer>();
    auto input = std::make_unique<InputServer>(InputServer::HeadlessOnly(), "");
    input->FollowFocus(*first);
    first.reset();
    EXPECT_EQ(DisplayServer::Live(firstSerial), nullptr);

    // The later display's first subscriptions get the same tokens the servers above hold.
    auto second = std::make_unique<DisplayServer>(DisplayServer::HeadlessOnly(), "", DisplayRequest{});
    EXPECT_EQ(DisplayServer::Live(second->Serial()), second.get());
    EXPECT_EQ(DisplayServer::Live(0), nullptr) << "the stand-in is no one's display";
    int resizes = 0, focus = 0;
    second->resized.Subscribe([&resizes](int, int) { ++resizes; });
    second->focusChanged.Subscribe([&focus](bool) { ++focus; });
    // Their destructors give up their subscriptions. If they did so by token alone at whichever
    // display is current, they would remove the two subscribers just added, and the counts below
    // would stay at zero.
    ui.reset();
    input.reset();
    // Sent straight to the server and not queued in a driver, so the counts can be read without
    // running a frame.
    second->SetResolution(640, 480);
    second->ReportFocus(false);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(focus, 1);

    // One made while another lives takes over, and hands back when it goes.
    auto third = std::make_unique<DisplayServer>(DisplayServer::HeadlessOnly(), "", DisplayRequest{});
    EXPECT_EQ(&DisplayServer::Get(), third.get());
    // The live order is now second, third, fourth. Removing the third from the middle leaves the
    // fourth live, and when that goes the second must answer again, not the third that no longer
    // exists.
    auto fourth = std::make_unique<DisplayServer>(DisplayServer::HeadlessOnly(), "", DisplayRequest{});
    third.reset(); // not the live one: the chain closes over it
    fourth.reset();
    EXPECT_EQ(&DisplayServer::Get(), second.get());
    // The 640 set earlier shows that the second display came back with its own screen and not with
    // a new one.
    EXPECT_EQ(DisplayServer::Get().screen.width, 640);
    second.reset();
    EXPECT_FALSE(DisplayServer::Exists());
    StartEngine();
}

// Runs only where a display with OpenGL exists (ctest wraps it in xvfb-run when available).
TEST(SdlWindow, OpensAnOpenGl33CoreContextAndReportsItsEvents) {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    // The dummy driver opens no OpenGL window, so this is a skip and not a failure.
    if (video && std::strcmp(video, "dummy") == 0) GTEST_SKIP() << "SDL_VIDEODRIVER=dummy";
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    Engine engine;
    DisplayRequest request;
    request.width = 320;
    request.height = 480;
    DisplayDrivers drivers = qv::DisplayDriverList();
    DisplayServer display(drivers, "SDL", request);
    // Even with SDL asked for by name the server falls back to headless, for example where OpenGL
    // 3.3 is not offered.
    if (display.IsHeadless()) GTEST_SKIP() << "no OpenGL 3.3 window here: " << display.StartFailure();
    DisplayDriver& driver = *display.Driver();
    ASSERT_TRUE(driver.HasGlContext());
    // The context must be current on this thread before the GL call further down.
    EXPECT_TRUE(driver.MakeCurrent());
    EXPECT_NE(driver.NativeWindow(), nullptr);
    const Vector2Int size = driver.DrawableSize();
    EXPECT_GT(size.x, 0);
    // The screen takes the size of the drawable in pixels, which on a high-density desktop can be
    // larger than the 320 x 480 asked for.
    EXPECT_EQ(display.screen.width, size.x);
    EXPECT_EQ(display.screen.height, size.y);

    using GetString = const unsigned char* (*)(unsigned);
    // The function is looked up through the driver, which also proves that GlProcAddress() returns
    // an address that can be called.
    auto getString = reinterpret_cast<GetString>(driver.GlProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    const char* version = reinterpret_cast<const char*>(getString(0x1F02 /* GL_VERSION */));
    ASSERT_NE(version, nullptr);
    int major = 0, minor = 0;
    ASSERT_EQ(std::sscanf(version, "%d.%d", &major, &minor), 2) << version;
    // Compares the version as one number: "3.3" gives 33 and "4.6" gives 46, while "3.2" gives 32
    // and fails.
    EXPECT_GE(major * 10 + minor, 33) << version;
    driver.SwapBuffers();

    // Input arrives in screen pixels, y up, also when the screen is not the window's size
    // (a high-density desktop: here twice the window).
    InputServer& input = engine.Install(std::make_unique<InputServer>(qv::InputDriverList(), "SDL"));
    ASSERT_STREQ(input.Driver()->Name(), "SDL");
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(driver.NativeWindow()), &windowW, &windowH);
    // Makes one window unit equal two screen pixels, so an input path that forgets the scale gives
    // a wrong position.
    display.SetResolution(2 * windowW, 2 * windowH);
    // The pointer's own motion (the window appeared under it) would move the mouse again.
    SDL_PumpEvents();
    // The range from motion to wheel also covers button events, so the flush has to come before
    // the click is pushed. Pumping first brings in what the system still holds, which would
    // otherwise arrive after it.
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(driver.NativeWindow()));
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 20;
    // SDL returns 1 for an event that was queued, 0 for one that was filtered out and a negative
    // number for an error.
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    engine.RunFrames(1);
    ASSERT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y downwards from the top, the engine upwards from the bottom. x is 2 * 10 = 20;
    // with a window 480 high, y is 2 * (480 - 20) = 920.
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 2 * (windowH - 20), 0));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // Polled directly, without a frame. The quit event alone has to mark the display as closing
    // and ask the engine to quit.
    display.Poll();
    EXPECT_TRUE(display.CloseRequested());
    EXPECT_TRUE(engine.QuitRequested());
}

// The executable's own wiring on a real window: the render server picks OpenGL, which draws
// into the display's context.
TEST(SdlWindow, TheExecutablesWindowDrawsWithOpenGl) {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (video && std::strcmp(video, "dummy") == 0) GTEST_SKIP() << "SDL_VIDEODRIVER=dummy";
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    Engine engine;
    qv::ServerOptions options;
    options.headless = false;
    options.width = 160;
    options.height = 240;
    const qv::ServerSet servers = qv::BuildServers(engine, options);
    // Without a usable OpenGL window the servers come up headless, and there would be no pixels to
    // check.
    if (servers.Headless()) GTEST_SKIP() << "no OpenGL 3.3 window here: " << servers.headlessReason;
    ASSERT_STREQ(servers.render->Driver().Name(), "OpenGL");
    engine.Scenes().CreateScene("Window", 0);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // With nothing else in the scene the frame is the clear colour throughout, so the centre pixel
    // must be pure green.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 1, 0, 1};
    auto* gl = servers.render->DriverAs<GlRenderDriver>();
    ASSERT_NE(gl, nullptr);
    KeepFramesForScreenshot(); // a window-sized frame goes straight into the window otherwise
    engine.RunFrames(1);
    const auto pixels = gl->ReadPixels();
    ASSERT_NE(pixels, nullptr);
    const Color centre = pixels->GetPixel(pixels->width() / 2, pixels->height() / 2);
    // 0.02 is about five steps of an 8-bit channel, enough for rounding. Checking red as well
    // rules out a white frame.
    EXPECT_NEAR(centre.g, 1.f, 0.02f);
    EXPECT_NEAR(centre.r, 0.f, 0.02f);
}

} // namespace
