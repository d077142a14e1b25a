// The splash and loading screens as the loading sequence creates them: callbacks of the
// splash, the loading screen's progress that never goes back, and its picture.
#include <gtest/gtest.h>

#include "platform/engine/objects/GameObject.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "support/EngineFixture.h"
#include "ui/widgets/ProgressUiElements.h"
#include "ui/screens/CommonGameLoadingScreen.h"
#include "ui/screens/CommonGameSplashScreen.h"

using namespace qv;
using namespace qv::GameLoading;

namespace {

// Stands in for a visible progress bar and keeps the values the screen passes on. A value the
// screen filters out is simply missing from the list.
class RecordingProgress : public ProgressUiElementBase {
public:
    std::vector<float> values;
    void ApplyProgress(float progress) override { values.push_back(progress); }
};

// Being a component as well as a controller, it can be destroyed with its object while a screen
// still follows it.
class FakeController : public engine::Behaviour, public ILoadingGameController {
public:
    engine::Event<float> loading;
    engine::Event<> loaded;
    // Returns the member by reference, so the screen subscribes to the very event the test
    // invokes.
    engine::Event<float>& GameLoadingEvent() override { return loading; }
    engine::Event<>& SceneLoadedEvent() override { return loaded; }
    engine::Object* ControllerObject() override { return this; }
};

class LoadingScreens : public qvtest::EngineFixture {
protected:
    // Hands the recording element back through the reference parameter. The screen has been
    // created but not initialized, so each test picks its own show info.
    CommonGameLoadingScreen* MakeLoadingScreen(RecordingProgress*& progress) {
        auto* go = engine::GameObject::Create("CommonGameLoadingScreen");
        auto* screen = go->AddComponent<CommonGameLoadingScreen>();
        progress = go->AddComponent<RecordingProgress>();
        screen->_progressElements = {progress};
        screen->Create();
        return screen;
    }
    std::shared_ptr<CommonGameLoadingScreenShowInfo> InfoFor(FakeController* controller) {
        auto info = std::make_shared<CommonGameLoadingScreenShowInfo>();
        info->LoadingGameController = controller;
        return info;
    }
    // The controller gets an object of its own, so destroying it leaves the screen alone.
    FakeController* MakeController() { return engine::GameObject::Create("Controller")->AddComponent<FakeController>(); }
};

// A value reaches the element only if it is higher than the one shown before. Show() itself
// contributes a 0, which is dropped when something higher has already arrived.
TEST_F(LoadingScreens, ProgressOnlyEverGoesUp) {
    struct Case {
        const char* name;
        // The first list is sent between Initialize() and Show(), the second after Show().
        std::vector<float> beforeShow, afterShow;
        std::vector<float> shown;
    };
    // In the second case 0.4 is shown before Show(), so the show's 0 and the repeated 0.4 are both
    // dropped and only 0.6 follows.
    const std::vector<Case> cases = {
        {"a lower value is ignored", {}, {0.3f, 0.2f, 0.5f}, {0.f, 0.3f, 0.5f}},
        {"a value before the show outlives the show's 0", {0.4f}, {0.4f, 0.6f}, {0.4f, 0.6f}},
        {"repeats are not shown again", {}, {0.f, 1.f, 1.f}, {0.f, 1.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingProgress* progress = nullptr;
        // A new screen for each case, because the highest value so far belongs to the screen and
        // would block the lower values of the next case.
        auto* screen = MakeLoadingScreen(progress);
        auto* controller = MakeController();
        // The screen follows the controller from here on, not from Show(), which is why values
        // sent before the show count.
        screen->Initialize(InfoFor(controller));
        for (float v : c.beforeShow) controller->loading.Invoke(v);
        screen->Show();
        for (float v : c.afterShow) controller->loading.Invoke(v);
        // Comparing the whole list checks the order and also that no dropped value slipped
        // through.
        EXPECT_EQ(progress->values, c.shown);
    }
}

TEST_F(LoadingScreens, StopsFollowingOnHideAndOutlivesItsController) {
    RecordingProgress* progress = nullptr;
    auto* screen = MakeLoadingScreen(progress);
    auto* controller = MakeController();
    screen->Initialize(InfoFor(controller));
    screen->Show();
    controller->loading.Invoke(0.5f);
    screen->HideScreen(nullptr);
    controller->loading.Invoke(0.9f);
    // 0.9 is higher than 0.5 and would pass the filter, so its absence shows that hiding ended the
    // subscription.
    EXPECT_EQ(progress->values, (std::vector<float>{0.f, 0.5f}));

    // Shown again for a controller that is destroyed while the screen follows it.
    auto* second = MakeController();
    screen->Initialize(InfoFor(second));
    screen->Show();
    // Takes the controller's events away while the screen is still subscribed. The hide that
    // follows has to cope with a controller that no longer exists.
    engine::DestroyImmediate(second->gameObject());
    screen->HideScreen(nullptr);
    engine::DestroyImmediate(screen->gameObject());
    SUCCEED() << "no handler of a destroyed screen or controller ran";
}

TEST_F(LoadingScreens, PictureIsSetAndClearedByTheShowInfo) {
    RecordingProgress* progress = nullptr;
    auto* screen = MakeLoadingScreen(progress);
    auto* image = engine::GameObject::Create("Picture")->AddComponent<engine::Image>();
    // Plays the part of a picture set in the editor. It must not be null, or the check for
    // clearing would prove nothing.
    image->sprite = std::make_shared<engine::Sprite>();
    screen->_loadingSprite = image;
    auto info = InfoFor(MakeController());
    screen->Initialize(info);
    EXPECT_EQ(image->sprite, nullptr) << "a show info without a picture clears the editor picture";

    auto picture = std::make_shared<engine::Sprite>();
    // The same show info is changed and passed in again, so Initialize() has to read the picture
    // anew each time.
    info->LoadingSprite = picture;
    screen->Initialize(info);
    EXPECT_EQ(image->sprite, picture);

    // Another kind of show info: no progress beyond the show's 0, the picture kept.
    screen->Initialize(std::make_shared<ScreenBaseShowInfo>());
    screen->Show();
    EXPECT_EQ(image->sprite, picture);
    // This show info carries no controller, so there is nothing that could raise the progress.
    EXPECT_EQ(screen->CurrentProgress(), 0.f);
}

// Without a show sequence nothing signals the end of an animation, so the screen must go on to
// hide by itself whether or not animation was asked for.
TEST_F(LoadingScreens, SplashWithoutShowSequenceStillEndsAndCallsBackInOrder) {
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "asked to animate, nothing to animate with" : "shown without animation");
        auto* screen = engine::GameObject::Create("CommonGameSplashScreen")->AddComponent<CommonGameSplashScreen>();
        screen->Create();
        std::vector<std::string> calls;
        auto info = std::make_shared<CommonGameSplashScreenShowInfo>();
        info->ShouldShowWithAnimation = animated;
        // Both callbacks write the screen's state into their text. The expected plain "show" and
        // "splash" thus also prove that hiding had not begun at the first and that the screen was
        // inactive at the second.
        info->ShowCallback = [&] { calls.push_back(screen->IsHiding() ? "show while hiding" : "show"); };
        info->SplashCallback = [&] { calls.push_back(screen->IsActive ? "splash while active" : "splash"); };
        screen->Initialize(info);
        screen->Show();
        Frames(2);
        // Exact equality also rules out a callback that runs twice.
        EXPECT_EQ(calls, (std::vector<std::string>{"show", "splash"}));
        EXPECT_FALSE(screen->IsActive);
    }
}

TEST_F(LoadingScreens, SplashWithAnotherShowInfoHasNothingToCall) {
    auto* screen = engine::GameObject::Create("CommonGameSplashScreen")->AddComponent<CommonGameSplashScreen>();
    screen->Create();
    screen->Initialize(std::make_shared<ScreenBaseShowInfo>());
    screen->Show();
    // No frame is ticked before this check, so the hide has to complete inside Show().
    EXPECT_FALSE(screen->IsActive) << "it still hides itself";
}

TEST_F(LoadingScreens, SplashDestroyedInsideItsShowCallback) {
    auto* screen = engine::GameObject::Create("CommonGameSplashScreen")->AddComponent<CommonGameSplashScreen>();
    screen->Create();
    bool splash = false;
    auto info = std::make_shared<CommonGameSplashScreenShowInfo>();
    // Asks for the destruction in the middle of Show(). The rest of that call still has to work on
    // the screen and reach the splash callback.
    info->ShowCallback = [&] { engine::Destroy(screen->gameObject()); };
    info->SplashCallback = [&] { splash = true; };
    screen->Initialize(info);
    screen->Show();
    // Ticks on so that anything left over from the destroyed screen would run before the test
    // ends.
    Frames(2);
    EXPECT_TRUE(splash) << "the hide still ran in the same call and reported its end";
}

} // namespace
