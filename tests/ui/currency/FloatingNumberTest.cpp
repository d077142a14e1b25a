// Floating numbers: shown at a point with their format, back to the pool when their animation
// ends (or when their level is disposed); and the handler that floats one for
// each announcement of the controller given with the show data.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/pools/DefaultPoolManager.h"
#include "levels/CommonLevel.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/text/Text.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/TextUniversal.h"
#include "ui/WidgetsFixture.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/currency/AnimatedNumberInfoUiElement.h"
#include "ui/tweens/visual/FadeUiTweenSettings.h"

using namespace qv;
using engine::GameObject;

namespace {

// Supplies a ready number whose fade sets how long it stays out, and two helpers that read its
// state: what it shows, and whether its parent is the pool.
class FloatingNumber : public qvtest::WidgetsFixture {
protected:
    // A number fading in over 0.2 s, made inactive so that its fields are in place when it
    // wakes. It stands under a parent, so the pool hands out this very object.
    template <typename T> T* Template(const char* name) {
        GameObject* go = MakeRect(name, MakeRect("Numbers"))->gameObject();
        go->SetActive(false);
        go->AddComponent<engine::CanvasGroup>();
        auto* plain = go->AddComponent<engine::Text>();
        auto* text = go->AddComponent<TextUniversal>();
        text->SetComponents(plain, nullptr);
        auto* dynamic = go->AddComponent<DynamicUiElement>();
        auto fade = std::make_shared<FadeUiTweenSettings>();
        // This length decides the waits below: 0.1 s is halfway through, and 0.3 s is past the
        // end.
        fade->Duration = 0.2f;
        fade->Ease = 1;
        dynamic->AnimationsSettings().push_back(fade);
        auto* number = go->AddComponent<T>();
        number->_text = text;
        number->_dynamicUiElement = dynamic;
        // Switched on only now, after the text and the animation have been assigned.
        go->SetActive(true);
        return number;
    }
    static engine::Text* Shown(AnimatedNumberInfoUiElement* number) { return number->GetComponent<engine::Text>(); }
    // A returned number is recognised by its parent, so the check works without asking the pool
    // for anything.
    static bool InPool(AnimatedNumberInfoUiElement* number) {
        return number->transform()->parent() == DefaultPoolManager::Instance()->transform();
    }
};

struct AddMoney : ICommonAddMoneyController {};
// Joins the plain show data with the interface that carries the controller. The handler reacts to
// this one and ignores data that is only a ScreenBaseShowInfo.
struct ShowInfo : ScreenBaseShowInfo, ICommonAddMoneyUiShowInfo {
    ICommonAddMoneyController* controller = nullptr;
    ICommonAddMoneyController* AddMoneyController() const override { return controller; }
};

} // namespace

// Follows one announcement from the controller's event to the number on screen and back to the
// pool, then checks that hiding the handler ends its subscription.
TEST_F(FloatingNumber, HandlerFloatsANumberPerAnnouncementAndTheNumberGoesBackToItsPool) {
    auto* number = Template<AnimatedNumberInfoUiElement>("Income");
    engine::RectTransform* point = MakeRect("IncomePoint");
    point->SetPosition({40, 80, 0});
    auto* handler = MakeRect("Handler")->gameObject()->AddComponent<CommonAddMoneyUiHandler>();
    handler->_animatedNumberTemplate = number;
    handler->_spawnIncomePoint = point;

    AddMoney controller;
    ShowInfo info;
    info.controller = &controller;
    ScreenBaseShowInfo plainInfo;
    handler->Initialize(&plainInfo); // other show data leave it idle
    EXPECT_TRUE(controller.OnMoneyAdd.Empty());
    handler->Initialize(&info);

    // The amount comes as bare text, and the number's own format puts the minus in front, so "25"
    // is shown as "-25". The colour is passed through unchanged.
    controller.OnMoneyAdd.Invoke("25", {1, 0.8f, 0, 1});
    EXPECT_EQ(Shown(number)->text, "-25");
    EXPECT_FLOAT_EQ(Shown(number)->color.g, 0.8f);
    EXPECT_FLOAT_EQ(number->transform()->position().x, 40);
    EXPECT_FLOAT_EQ(number->transform()->localScale().x, 1);
    EXPECT_FALSE(InPool(number));

    // Halfway through the 0.2 s fade. The low bound on alpha only asks that the fade is clearly
    // under way, whatever its easing.
    Seconds(0.1);
    EXPECT_FALSE(InPool(number)) << "still playing";
    EXPECT_GT(number->GetComponent<engine::CanvasGroup>()->alpha, 0.2f);
    // Now 0.3 s in all, past the end of the fade, so the number has gone back without anyone
    // calling for it.
    Seconds(0.2);
    EXPECT_TRUE(InPool(number)) << "back once its animation ended";
    EXPECT_FALSE(Shown(number)->enabled()) << "waits in the pool with its text off";

    handler->Hide();
    EXPECT_TRUE(controller.OnMoneyAdd.Empty());
    // Leaves time for anything still running after the hide to report an error.
    Seconds(0.3);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A number tied to a level must not outlive it. Disposal cuts the animation short, and the
// completion callback is then left out, since the number did not finish.
TEST_F(FloatingNumber, LevelNumberGoesBackWhenItsLevelIsDisposed) {
    auto* level = GameObject::Create("Level")->AddComponent<CommonLevel>();
    // The level has to be current before the number is initialized, because the number subscribes
    // to that level's disposal.
    CommonLevelsManager::Instance()->SetCurrentLevel(level);
    auto* number = Template<OnLevelAnimatedNumberInfoUiElement>("LevelIncome");
    int done = 0;
    number->Initialize("7", {1, 1, 1, 1}, [&] { ++done; });
    EXPECT_EQ(level->OnLevelDisposed.Count(), 1);
    // No time passes between this call and the checks, so the return to the pool happens inside
    // Dispose.
    level->Dispose();
    EXPECT_TRUE(InPool(number));
    EXPECT_EQ(done, 0) << "disposed without completing";
    // The number has also dropped its subscription, so a pooled number no longer listens to the
    // old level.
    EXPECT_EQ(level->OnLevelDisposed.Count(), 0);
    // Longer than the 0.2 s fade, so a tween still running would have completed and raised the
    // count.
    Seconds(0.3);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}
