// The servers as the executable builds them (the same function), driven headless: input
// reaches the UI, the screen reaches the canvases, cameras reach camera-mode canvases,
// sprites size images, and every way a run ends pauses the game before it quits.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/Servers.h"
#include "platform/display/DisplayDriverHeadless.h"
#include "platform/display/SignalWatch.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/assets/Texture2D.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/StandaloneInputModule.h"
#include "platform/ui/UiServer.h"

using namespace engine;

namespace {

// Records the application notices in the order they arrive.
class NoticeRecorder : public Behaviour {
public:
    // The test owns the vector. The handlers write through this pointer without a null check, so
    // set it right after AddComponent, before a frame runs or the window changes.
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

// Start replaces the engine and the server set together, so a server pointer kept from before a
// second Start belongs to an engine that has been destroyed.
class ServersTest : public ::testing::Test {
public:
    void SetUp() override { Start({}); }
    void TearDown() override { engine.reset(); }

    void Start(qv::ServerOptions options) {
        // The old engine goes first: assigning the new one directly would construct it while the
        // old one was still alive. Width and height are then overwritten whatever the caller
        // passed, while other options such as watchSignals go through.
        engine.reset();
        options.width = 800;
        options.height = 1200;
        engine = std::make_unique<Engine>();
        servers = qv::BuildServers(*engine, options);
        engine->Scenes().CreateScene("Integration", 0);
    }
    DisplayDriverHeadless& Window() { return *servers.display->DriverAs<DisplayDriverHeadless>(); }

    Canvas* MakeOverlayCanvas() {
        auto* rt = RectTransform::Create("Canvas");
        auto* canvas = rt->gameObject()->AddComponent<Canvas>();
        rt->gameObject()->AddComponent<GraphicRaycaster>();
        return canvas;
    }
    // A rect stretched over its whole parent.
    RectTransform* MakeStretched(const char* name, Transform* parent) {
        auto* rt = RectTransform::Create(name, parent);
        // The anchors span the parent from corner to corner and the size delta is added to that
        // span, so zero makes the rect exactly as large as its parent.
        rt->SetAnchors(Vector2(0), Vector2(1));
        rt->SetSizeDelta(Vector2(0));
        rt->SetAnchoredPosition(Vector2(0));
        return rt;
    }

    std::unique_ptr<Engine> engine;
    qv::ServerSet servers;
};

TEST_F(ServersTest, TheExecutablesServersAreBuiltHeadless) {
    EXPECT_TRUE(servers.Headless());
    EXPECT_TRUE(servers.headlessReason.empty()) << "headless was asked for, so nothing fell back";
    EXPECT_STREQ(servers.audio->DriverName(), "Headless");
    EXPECT_STREQ(servers.render->Driver().Name(), "Headless");
    EXPECT_STREQ(servers.input->Driver()->Name(), "Scripted");
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 1200);
    EXPECT_EQ(UiServer::ScreenSize(), Vector2(800, 1200));
}

TEST_F(ServersTest, BuildingTwiceKeepsTheFirstServers) {
    // Opened before the second build so that it sees the error. One message is expected for the
    // whole call, not one for each server compared below.
    LogCapture log;
    qv::ServerOptions bigger;
    bigger.width = 2000;
    const qv::ServerSet again = qv::BuildServers(*engine, bigger);
    EXPECT_EQ(log.Count(LogLevel::Error, "built already"), 1);
    EXPECT_EQ(again.display, servers.display);
    EXPECT_EQ(again.input, servers.input);
    EXPECT_EQ(again.audio, servers.audio);
    EXPECT_EQ(again.render, servers.render);
    EXPECT_EQ(again.ui, servers.ui);
    EXPECT_EQ(&DisplayServer::Get(), servers.display);
    EXPECT_EQ(Screen::width(), 800);
}

TEST_F(ServersTest, AScriptedTouchOnAButtonReachesItsClickEvenWhileTheMouseHoldsFingerZero) {
    auto* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>(); // no source of its own: the input server's
    Canvas* canvas = MakeOverlayCanvas();
    // The button is centred on the 800 by 1200 screen, so it covers x 300 to 500 and y 550 to 650.
    // The tap at (400, 600) lands inside it and the mouse at (10, 10) outside.
    auto* rt = RectTransform::Create("Play", canvas->transform());
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({200, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });

    ScriptedInput& script = servers.input->UseScripted();
    // Script entries name absolute frames, so they are counted from the current one: now + 1 is
    // the first frame that RunFrames runs. Six frames end at now + 6, which puts the release at
    // now + 7 inside the next two.
    const int now = engine->TimeValues().frameCount;
    // The mouse, held far from the button, stands in as finger 0; the touch the driver
    // reports as finger 0 too must still be a touch of its own.
    script.MouseDown(now + 1, 0, {10, 10});
    script.Tap(now + 2, {400, 600}, 2, 0);
    engine->RunFrames(6);
    EXPECT_EQ(clicks, 1);
    script.MouseUp(now + 7, 0, {10, 10});
    engine->RunFrames(2);
    EXPECT_EQ(clicks, 1) << "the mouse was released away from the button";
}

TEST_F(ServersTest, AScreenSizeChangeRelaysOutAStretchedCanvas) {
    Canvas* canvas = MakeOverlayCanvas();
    RectTransform* panel = MakeStretched("Panel", canvas->transform());
    RectTransform* half = RectTransform::Create("Half", panel);
    // Takes the left half of the panel, 400 of 800 and later 600 of 1200, which shows that a new
    // screen size also reaches rects nested below the stretched one.
    half->SetAnchors({0, 0}, {0.5f, 1});
    half->SetSizeDelta(Vector2(0));
    engine->RunFrames(1);
    EXPECT_EQ(panel->rect().width, 800);
    EXPECT_EQ(half->rect().width, 400);

    int heard = 0;
    servers.display->resized.Subscribe([&heard](int, int) { ++heard; });
    Window().Resize(1200, 700);
    engine->RunFrames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Screen::width(), 1200);
    EXPECT_EQ(panel->rect().width, 1200);
    EXPECT_EQ(panel->rect().height, 700);
    EXPECT_EQ(half->rect().width, 600);
}

TEST_F(ServersTest, ACameraModeCanvasFollowsItsCamera) {
    auto* camGo = GameObject::Create("Main Camera");
    auto* camera = camGo->AddComponent<Camera>();
    Canvas* canvas = MakeOverlayCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 10;
    engine->RunFrames(1);
    ASSERT_EQ(canvas->GetCamera(), static_cast<ICanvasCamera*>(camera));
    EXPECT_NEAR(glm::distance(canvas->transform()->position(), Vector3(0, 0, 10)), 0, 1e-3f);

    // The canvas sits planeDistance in front of the camera: from (5, 2, -3), ten units along +X
    // give (15, 2, -3).
    camGo->transform()->SetPosition({5, 2, -3});
    camGo->transform()->SetRotation(math::Euler(0, 90, 0)); // now looking along +X
    engine->RunFrames(1);
    EXPECT_NEAR(glm::distance(canvas->transform()->position(), Vector3(15, 2, -3)), 0, 1e-3f);
    // The canvas covers exactly the camera's view at that distance.
    const float viewHeight = 2 * 10 * std::tan(math::Deg2Rad * camera->fieldOfView * 0.5f);
    // The scale turns the rect's height from canvas units into world units. The expected height is
    // twice the distance times the tangent of half the view angle; an angle of 60 degrees, for
    // example, would give about 11.55.
    EXPECT_NEAR(canvas->transform()->lossyScale().y * canvas->GetComponent<RectTransform>()->rect().height, viewHeight, 1e-3f);
    // A point in the middle of the screen hits the canvas's middle.
    const Vector3 centre = camera->WorldToScreenPoint(canvas->transform()->position());
    EXPECT_NEAR(centre.x, 400, 1e-2f);
    EXPECT_NEAR(centre.y, 600, 1e-2f);
}

TEST_F(ServersTest, AnImageTakesItsSpritesNativeSize) {
    Canvas* canvas = MakeOverlayCanvas();
    auto* rt = RectTransform::Create("Icon", canvas->transform());
    rt->SetSizeDelta({10, 10});
    auto* image = rt->gameObject()->AddComponent<Image>();
    // The sprite cuts 96 by 48 out of a 256 by 128 texture, so a size taken from the texture
    // instead of the sprite's rect would fail the check.
    image->sprite = Sprite::Create(std::make_shared<Texture2D>(256, 128), Rect{0, 0, 96, 48});
    image->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta(), Vector2(96, 48));
    image->sprite = Sprite::Create(std::make_shared<Texture2D>(64, 32)); // the whole texture
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 64);
    EXPECT_FLOAT_EQ(image->PreferredHeight(), 32);
}

TEST_F(ServersTest, EveryWayARunEndsPausesThenQuits) {
    struct Case {
        const char* name;
        std::function<void(ServersTest&)> end; // nothing: the frame limit ends the run
        int frames;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"window closed", [](ServersTest& t) { t.Window().Close(); }, 0, {"pause", "quit"}},
        {"signal", [](ServersTest&) { SignalWatch::Raise(); }, 0, {"pause", "quit"}},
        {"SIGTERM delivered", [](ServersTest&) { std::raise(SIGTERM); }, 0, {"pause", "quit"}},
        {"SIGINT delivered", [](ServersTest&) { std::raise(SIGINT); }, 0, {"pause", "quit"}},
        {"frame limit", nullptr, 5, {"pause", "quit"}},
        {"minimised, then closed",
         [](ServersTest& t) {
             // Minimising pauses the game by itself, so the close that follows must quit without a
             // second pause.
             t.Window().SetMinimized(true);
             t.Window().Close();
         },
         0,
         {"pause", "quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv::ServerOptions options;
        // Without a handler in place, the raised SIGTERM and SIGINT would take their default
        // action and end the test process.
        options.watchSignals = true;
        Start(options);
        std::vector<std::string> log;
        GameObject::Create("Recorder")->AddComponent<NoticeRecorder>()->log = &log;
        engine->RunFrames(1); // notices reach started behaviours
        // The request is made before the loop starts, so the loop finds it pending and still
        // counts one frame. With a limit of 0 nothing else would end the run; the limit of 5
        // returns 5.
        if (c.end) c.end(*this);
        const int ran = qv::RunFrames(*engine, servers, c.frames, 60);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(ran, c.frames > 0 ? c.frames : 1);
        // The recorder points at this iteration's log, so the engine must be gone before the log
        // leaves scope.
        engine.reset();
    }
}

TEST_F(ServersTest, FocusAndMinimiseBecomeNoticesAndAFocusLossLetsGoOfFingers) {
    std::vector<std::string> log;
    GameObject::Create("Recorder")->AddComponent<NoticeRecorder>()->log = &log;
    ScriptedInput& script = servers.input->UseScripted();
    script.Press(engine->TimeValues().frameCount + 1, {100, 100}, 3);
    engine->RunFrames(2);
    ASSERT_EQ(servers.input->Touches().size(), 1u);

    // Both changes fall before a single frame. The notices still have to arrive in the order of
    // the calls, blur before pause, and on the way back resume before focus.
    Window().SetFocus(false);
    Window().SetMinimized(true);
    engine->RunFrames(1);
    // A cancelled touch stays listed for one frame so that readers can see its Canceled phase; the
    // next frame drops it.
    ASSERT_EQ(servers.input->Touches().size(), 1u);
    EXPECT_EQ(servers.input->Touches()[0].phase, TouchPhase::Canceled);
    Window().SetMinimized(false);
    Window().SetFocus(true);
    engine->RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(servers.input->Touches().empty());
}

} // namespace
