// A screen destroyed by a subscriber of its own show or hide events: nothing of it is touched
// after the event (the sanitizer build reports the freed memory otherwise), and the caller's
// later calls find it gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/WidgetsFixture.h"
#include "ui/screens/CommonGameSplashScreen.h"
#include "ui/screens/PopupBase.h"

using namespace qv;

class LifetimeTestPopup : public PopupBase {};
QV_REFLECT_TYPE(LifetimeTestPopup, PopupBase);

namespace {

class ScreenLifetime : public qvtest::WidgetsFixture {};

TEST_F(ScreenLifetime, ASubscriberThatDestroysThePopupEndsItsShowOrHide) {
    struct Case {
        const char* event;
        std::function<void(CanvasVisualBase&, std::function<void()>)> subscribe;
    } cases[] = {
        {"OnShown", [](CanvasVisualBase& s, std::function<void()> f) { s.OnShown.Subscribe(std::move(f)); }},
        {"OnStartHide", [](CanvasVisualBase& s, std::function<void()> f) { s.OnStartHide.Subscribe(std::move(f)); }},
        {"OnHide", [](CanvasVisualBase& s, std::function<void()> f) { s.OnHide.Subscribe(std::move(f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        auto* go = engine::GameObject::Create("Popup");
        auto* popup = go->AddComponent<LifetimeTestPopup>();
        engine::Ref<LifetimeTestPopup> ref(popup);
        popup->Create();
        popup->Initialize(nullptr);
        int calls = 0;
        c.subscribe(*popup, [go, &calls] {
            ++calls;
            engine::DestroyImmediate(go);
        });
        popup->Show();
        if (ref) {
            // A show that the hide asks for again is kept for the hide's end, which reads the
            // screen after OnHide.
            popup->HideScreen(nullptr);
        }
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(ref);
        Frames(2);
    }
}

TEST_F(ScreenLifetime, TheSplashDestroyedWhenItsHideEndsStillTellsTheLoadingSequence) {
    auto* go = engine::GameObject::Create("Splash");
    auto* splash = go->AddComponent<GameLoading::CommonGameSplashScreen>();
    engine::Ref<GameLoading::CommonGameSplashScreen> ref(splash);
    splash->Create();
    auto info = std::make_shared<GameLoading::CommonGameSplashScreenShowInfo>();
    int splashEnded = 0;
    info->SplashCallback = [&] { ++splashEnded; };
    info->ShouldShowWithAnimation = false;
    splash->Initialize(info);
    splash->OnHide.Subscribe([go] { engine::DestroyImmediate(go); });
    splash->Show(); // no show sequence: the show ends at once and the hide follows
    EXPECT_FALSE(ref);
    EXPECT_EQ(splashEnded, 1);
}

} // namespace
