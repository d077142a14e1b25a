// Buttons, pointer listeners, hold repeats and press scaling, driven by scripted touches through
// the input server and the event system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/GameImpactInfo.h"
#include "platform/device/Vibrator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/input/InputServer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/events/IPointerSource.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/StandaloneInputModule.h"
#include "platform/ui/UiServer.h"
#include "services/haptics/TapticManagerSaveData.h"
#include "support/SavedServicesFixture.h"
#include "ui/buttons/ButtonPointerListener.h"
#include "ui/buttons/DynamicScaleComponent.h"
#include "ui/buttons/FeedbackButtons.h"
#include "ui/buttons/ButtonListener.h"
#include "ui/buttons/HoldButtonComponent.h"

using namespace qv;
using engine::Vector2;

namespace {

// Drops a class-wide subscription when the test ends, however it ends.
class ScopedPointerSubscription {
public:
    using Handler = engine::Action<const std::string&, ButtonPointerListener*>;
    // OnDown and OnUp are static, shared by all listeners, so a handler left behind would outlive
    // the test and run with references to its dead locals. The tokens returned here are what the
    // destructor hands back to remove exactly these two handlers.
    ScopedPointerSubscription(Handler onDown, Handler onUp)
        : _down(ButtonPointerListener::OnDown.Subscribe(std::move(onDown))),
          _up(ButtonPointerListener::OnUp.Subscribe(std::move(onUp))) {}
    ~ScopedPointerSubscription() {
        ButtonPointerListener::OnDown.Unsubscribe(_down);
        ButtonPointerListener::OnUp.Unsubscribe(_up);
    }

private:
    engine::SubscriptionToken _down, _up;
};

// Every test starts with a canvas, a raycaster and an event system on a 1000 x 1000 screen. A test
// scripts touches for coming frames, then runs Frames to let them travel from the input server
// through the event system to the button.
class ButtonsTest : public qvtest::SavedServicesFixture {
protected:
    // The haptics switch is static, so a value left by another test would carry over. The click
    // test counts vibration requests and needs it on.
    void ResetStatics() override { TapticManagerSaveData::IsEnabled = true; }
    void SetUp() override {
        SavedServicesFixture::SetUp();
        // The servers as the executable builds them: the input server is the UI's pointer source.
        engine::InputServer& input = *servers.input;
        // Scripted touches should arrive as touches alone, not a second time as mouse input.
        input.simulateMouseWithTouches = false;
        script = &input.UseScripted();
        engine::Screen::SetResolution(1000, 1000);

        auto* root = engine::RectTransform::Create("Canvas");
        root->gameObject()->AddComponent<engine::Canvas>();
        root->gameObject()->AddComponent<engine::GraphicRaycaster>();
        canvas = root;
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
        // Brings the new canvas up to date before a test places anything on it.
        engine::Canvas::ForceUpdateCanvases();
    }

    // A 200 x 100 button in the centre of the screen (500, 500).
    template <typename B> B* MakeButton(const char* name) {
        // With its centre at (500, 500) the button covers x 400 to 600 and y 450 to 550, which
        // decides which scripted points hit it. The Image gives the raycaster something to hit,
        // and B goes on last so that the Image and Button are already on the object when it is
        // added.
        auto* rt = engine::RectTransform::Create(name, canvas);
        rt->SetSizeDelta({200, 100});
        rt->gameObject()->AddComponent<engine::Image>();
        rt->gameObject()->AddComponent<engine::Button>();
        auto* b = rt->gameObject()->AddComponent<B>();
        // Updates the layout now, so that a touch in the very next frame finds the button in its
        // place.
        engine::Canvas::ForceUpdateCanvases();
        return b;
    }
    // The number of the next frame to run. The current frame has already been processed, so a
    // touch scripted for it would come too late.
    int Now() const { return engine::Time::frameCount() + 1; }
    // A hold component on the listener's button, shown with its screen.
    static HoldButtonComponent* MakeHeld(ButtonListener* listener) {
        // The component sits on the listener's own object. The button and the listener are handed
        // over before Show, so the hold is complete when it starts listening.
        auto* hold = listener->gameObject()->AddComponent<HoldButtonComponent>();
        hold->Setup(listener->GetComponent<engine::Button>());
        hold->ButtonListeners().push_back(listener);
        hold->Show();
        return hold;
    }

    engine::ScriptedInput* script = nullptr;
    engine::RectTransform* canvas = nullptr;
};

} // namespace

// Follows one button through its states: created only, shown, hidden, and shown twice. The click
// counter carries on through the whole test, so each expected value includes the clicks before it.
TEST_F(ButtonsTest, ClickReachesSubscribersThenPlaysTheImpactOnlyWhileShown) {
    auto* button = MakeButton<ImpactButton>("Play");
    button->SetImpactInfo(GameImpactInfo(ImpactFeedback::Medium, nullptr));
    button->Create();
    int clicks = 0;
    // A start value that cannot be mistaken for a real count: the later check for 0 fails if the
    // subscriber never ran.
    std::size_t hapticsAtClick = 99;
    button->OnClickedEvent.Subscribe([&] {
        ++clicks;
        hapticsAtClick = engine::Vibrator::Requests().size();
    });

    // Create alone does not make the button answer. Four frames leave room for the two-frame tap
    // and its release, so a click would have been counted by now.
    script->Tap(Now(), {500, 500}, 2);
    Frames(4);
    EXPECT_EQ(clicks, 0) << "not shown yet";

    button->Initialize(nullptr);
    button->Show();
    script->Tap(Now(), {500, 500}, 2);
    Frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hapticsAtClick, 0u) << "subscribers run before the feedback";
    // The subscriber saw 0 requests and there is 1 now, so the impact was played after it, within
    // the same click.
    EXPECT_EQ(engine::Vibrator::Requests().size(), 1u);

    // A press released outside the button is no click.
    script->Press(Now(), {500, 500});
    // (900, 900) lies well outside the button's 400 to 600 by 450 to 550 area.
    script->Release(Now() + 2, {900, 900}, 0);
    Frames(4);
    EXPECT_EQ(clicks, 1);

    button->Hide();
    script->Tap(Now(), {500, 500}, 2);
    Frames(4);
    EXPECT_EQ(clicks, 1);
    button->Show();
    button->Show();
    // A second subscription from the repeated Show would take the count from 1 to 3 instead of 2.
    button->SimulateButtonClick();
    EXPECT_EQ(clicks, 2) << "shown twice still listens once";
}

// The hold component raises the button's own onClick for each repeat, so repeats and ordinary
// clicks land in the same list and are told apart by their frame.
TEST_F(ButtonsTest, HeldButtonRepeatsOnScaledTimeOnlyWhileInteractable) {
    auto* listener = MakeButton<ButtonListener>("Plus");
    HoldButtonComponent* hold = MakeHeld(listener);
    engine::Button* button = listener->GetComponent<engine::Button>();
    std::vector<int> clickFrames;
    button->onClick.Subscribe([&] { clickFrames.push_back(engine::Time::frameCount()); });

    // A steady 1/16 s frame: repeats once 0.5, 0.625, 0.75 and 0.875 s have been held, counting
    // the frame of the press itself.
    Clock().SetStep(0.0625);
    const int down = Now();
    script->Press(down, {500, 500});
    // Counting the press frame, frame down + k has been held (k + 1) / 16 s. The repeats therefore
    // fall on down + 7, + 9, + 11 and + 13, and the release at down + 14 comes before another
    // 0.125 s has passed.
    script->Release(down + 14, {500, 500}, 0);
    Frames(16);
    // Fatal on purpose: the checks below index the list up to element 4.
    ASSERT_EQ(clickFrames.size(), 5u) << "four repeats and the release's own click";
    const std::vector<double> heldAtClick = {0.5, 0.625, 0.75, 0.875};
    for (size_t i = 0; i < heldAtClick.size(); ++i)
        EXPECT_DOUBLE_EQ((clickFrames[i] - down + 1) * 0.0625, heldAtClick[i]) << "repeat " << i;
    EXPECT_EQ(clickFrames[4], down + 14) << "the toolkit's own click on release";

    // A release before the first threshold gives only the ordinary click.
    clickFrames.clear();
    // Seven frames of 1/16 s are 0.4375 s, short of the 0.5 s threshold.
    script->Tap(Now(), {500, 500}, 7);
    Frames(9);
    EXPECT_EQ(clickFrames.size(), 1u);

    // Made non-interactable while held: no more repeats.
    clickFrames.clear();
    script->Press(Now(), {500, 500});
    // Ten frames are 0.625 s, past the first threshold, so at least one repeat has happened. The
    // finger is never lifted, which leaves the later frames free of a release click.
    Frames(10);
    const std::size_t before = clickFrames.size();
    EXPECT_GE(before, 1u);
    // Only the repeats stop. The hold itself goes on, as IsHolding shows below, until the screen
    // is hidden.
    button->interactable = false;
    Frames(10);
    EXPECT_EQ(clickFrames.size(), before);
    EXPECT_TRUE(hold->IsHolding());

    // Hiding the screen ends the hold.
    hold->Hide();
    EXPECT_FALSE(hold->IsHolding());
}

// The hold adds up scaled time, so at scale 0 the first threshold is never reached however many
// frames pass. At 60 frames a second, 90 frames would be 1.5 s of real time, three times the
// threshold.
TEST_F(ButtonsTest, HeldButtonNeverRepeatsWhileTimeStands) {
    auto* listener = MakeButton<ButtonListener>("Plus");
    HoldButtonComponent* hold = MakeHeld(listener);
    engine::Button* button = listener->GetComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    engine::Time::SetTimeScale(0);
    script->Press(Now(), {500, 500});
    Frames(90);
    EXPECT_EQ(clicks, 0);
    // The time scale is engine-wide. The check above is non-fatal, so this line runs even if it
    // fails.
    engine::Time::SetTimeScale(1);
    // Losing focus ends the hold for every subscriber.
    listener->OnApplicationFocus(false);
    EXPECT_FALSE(hold->IsHolding());
}

// Two fingers go down and up one at a time. Each report is logged with the finger's id and the
// number of fingers left, so the journal shows both the order and the state a subscriber sees.
TEST_F(ButtonsTest, PointerListenerCountsTwoFingersAndReleasesThemById) {
    auto* listener = MakeButton<ButtonPointerListener>("Stick");
    listener->SetKeys("down", "up");
    std::vector<std::string> journal;
    auto log = [&](const std::string& key, ButtonPointerListener* who) {
        // A fatal check inside a lambda leaves only the lambda, so a failed one shows up as a
        // missing journal entry as well. ProcessPointer is set while a report is running and null
        // again afterwards.
        ASSERT_EQ(who, listener);
        ASSERT_NE(who->ProcessPointer(), nullptr);
        // The count is already updated when the report goes out: "down1/2" is finger 1 making two,
        // and "up0/1" is finger 0 leaving one behind.
        journal.push_back(key + std::to_string(who->ProcessPointer()->pointerId) + "/" +
                          std::to_string(who->PointersCounts()));
    };
    // Declared after the journal it writes to, so it is destroyed first and no report can reach a
    // dead vector.
    ScopedPointerSubscription subscription(log, log);

    script->Press(Now(), {480, 480}, 0);
    script->Press(Now() + 1, {520, 520}, 1);
    Frames(3);
    EXPECT_EQ(listener->PointersCounts(), 2);
    EXPECT_EQ(listener->LastPointer()->pointerId, 1);
    EXPECT_EQ(listener->ControlType(), ButtonPointerListener::CurrentControlType::Ui);

    // The first finger leaves first. Finger 1 stays the last pointer, and the control type holds
    // until no finger is left.
    script->Release(Now(), 0);
    Frames(2);
    EXPECT_EQ(listener->PointersCounts(), 1);
    EXPECT_EQ(listener->LastPointer()->pointerId, 1);
    EXPECT_EQ(listener->ControlType(), ButtonPointerListener::CurrentControlType::Ui);
    script->Release(Now(), 1);
    Frames(2);
    EXPECT_EQ(listener->PointersCounts(), 0) << "the list empties";
    EXPECT_EQ(listener->ControlType(), ButtonPointerListener::CurrentControlType::None);
    EXPECT_EQ(listener->ProcessPointer(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"down0/1", "down1/2", "up0/1", "up1/0"}));
}

// Calls the listener directly, without touches, to choose the source and the ids freely. The first
// press fixes the source, and reports from another one are dropped while pointers remain.
TEST_F(ButtonsTest, PointerListenerSourcesForcedReleaseAndRepeatedIds) {
    auto* listener = MakeButton<ButtonPointerListener>("Stick");
    // -9 matches none of the ids used here, so it shows that no release was reported.
    int downs = 0, ups = 0, lastUpId = -9;
    ScopedPointerSubscription subscription([&](const std::string&, ButtonPointerListener*) { ++downs; },
                                           [&](const std::string&, ButtonPointerListener* l) {
                                               ++ups;
                                               lastUpId = l->ProcessPointer()->pointerId;
                                           });
    using Type = ButtonPointerListener::CurrentControlType;
    engine::PointerEventData a(nullptr), b(nullptr), c(nullptr);
    a.pointerId = 3;
    b.pointerId = 4;
    c.pointerId = 5;

    listener->ProcessPointerDown(a, Type::Input);
    // The repeated press is still reported, which takes downs to 2, but the count stays at 1.
    listener->ProcessPointerDown(a, Type::Input);
    EXPECT_EQ(listener->PointersCounts(), 1) << "a repeated id replaces its record";
    EXPECT_EQ(downs, 2);
    listener->ProcessPointerDown(b, Type::Ui);
    listener->ProcessPointerUp(a, Type::Ui);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 0) << "the other source is ignored both ways";

    listener->ProcessPointerDown(b, Type::Input);
    listener->ProcessPointerDown(c, Type::Input);
    // The list now holds ids 3, 4 and 5. All three are dropped with a single report, made for id
    // 5.
    listener->ForcePointerUp();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(lastUpId, 5) << "one release, carrying the last pointer added";
    EXPECT_EQ(listener->PointersCounts(), 0);
    listener->ProcessPointerUp(a, Type::Input);
    listener->ForcePointerUp();
    EXPECT_EQ(ups, 1) << "releases after a forced one raise nothing";
}

// The subscriber destroys the listener and then feeds it another press from inside the report. The
// object must stay usable until the callback returns, and be gone before the scripted release.
TEST_F(ButtonsTest, ListenerDestroyedByItsOwnPressSubscriberReportsNoMore) {
    ASSERT_NE(MakeButton<ButtonPointerListener>("Stick"), nullptr);
    int downs = 0, ups = 0;
    ScopedPointerSubscription subscription(
        [&](const std::string&, ButtonPointerListener* who) {
            ++downs;
            engine::Destroy(who->gameObject());
            // A press fed in while reporting keeps the outer record readable afterwards.
            engine::PointerEventData nested(nullptr);
            nested.pointerId = 7;
            // The nested press calls this same handler again, with downs at 2. Without the
            // condition it would recurse without end.
            if (downs == 1) who->ProcessPointerDown(nested, ButtonPointerListener::CurrentControlType::Ui);
            EXPECT_NE(who->ProcessPointer(), nullptr);
        },
        [&](const std::string&, ButtonPointerListener*) { ++ups; });
    script->Press(Now(), {500, 500}, 0);
    // Two frames after the press, by which time the destruction has taken effect.
    script->Release(Now() + 2, 0);
    Frames(4);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 0) << "the release reached no destroyed listener";
}

TEST_F(ButtonsTest, PressScaleKeepsTheHitAreaAndSurvivesAZeroScale) {
    auto* listener = MakeButton<ButtonListener>("Scaled");
    engine::Graphic* graphic = listener->GetGraphics();
    graphic->raycastPadding = {2, 4, 6, 8};
    // The captured padding is the one at the first Init.
    auto* fresh = engine::RectTransform::Create("Fresh", canvas);
    fresh->SetSizeDelta({200, 100});
    auto* image = fresh->gameObject()->AddComponent<engine::Image>();
    // Set before the listener is added, because the listener records it then. Left plus right is 2
    // + 6 = 8 and bottom plus top is 4 + 8 = 12, the offset expected below.
    image->raycastPadding = {2, 4, 6, 8};
    auto* freshListener = fresh->gameObject()->AddComponent<ButtonListener>();
    EXPECT_EQ(freshListener->StartSizeOffset(), Vector2(8, 12));

    auto* scaler = fresh->gameObject()->AddComponent<DynamicScaleComponent>();
    // AddComponent enabled the scaler while this list was still empty, so the listener is picked
    // up only by the switch off and on below.
    scaler->ButtonListeners().push_back(freshListener);
    scaler->Setup(fresh, {0.1f, 0.9f, engine::AnimationCurve::Linear(0, 0, 1, 1)},
                  {0.1f, 1.0f, engine::AnimationCurve::Linear(0, 0, 1, 1)});
    // Listeners are subscribed when the component is enabled.
    scaler->SetEnabled(false);
    scaler->SetEnabled(true);
    scaler->SetScale(0.9f);
    // a = ((200, 100) - (8, 12)) / 2 = (96, 44); d = a - a / 0.9.
    const float dx = 96 - 96 / 0.9f, dy = 44 - 44 / 0.9f;
    // 96 - 96 / 0.9 is about -10.67, so the left padding becomes about -8.67 and the right about
    // -4.67. Negative padding widens the hit area: (200 + 13.33) x 0.9 = 192, which is 200 - 8.
    EXPECT_NEAR(image->raycastPadding.x, 2 + dx, 1e-3f);
    EXPECT_NEAR(image->raycastPadding.y, 4 + dy, 1e-3f);
    EXPECT_NEAR(image->raycastPadding.z, 6 + dx, 1e-3f);
    EXPECT_NEAR(image->raycastPadding.w, 8 + dy, 1e-3f);
    // On screen the hit area keeps its unscaled width: (w - left - right) x scale.
    EXPECT_NEAR((200 - image->raycastPadding.x - image->raycastPadding.z) * 0.9f, 200 - 8, 1e-2f);

    scaler->SetScale(1);
    // At scale 1 the correction a - a / 1 is exactly 0, so the recorded padding returns without
    // drift.
    EXPECT_EQ(image->raycastPadding, engine::Vector4(2, 4, 6, 8));
    scaler->SetScale(0);
    EXPECT_EQ(image->raycastPadding, engine::Vector4(2, 4, 6, 8)) << "no division by zero";
    EXPECT_EQ(fresh->localScale(), engine::Vector3(0));

    // A press animates toward the down scale on real time, even with time standing.
    engine::Time::SetTimeScale(0);
    // The scale was just 0, which leaves no area to touch, so it goes back to 1 before the press.
    scaler->SetScale(1);
    script->Press(Now(), {500, 500});
    // At 60 frames a second ten frames are about 0.17 s, longer than the 0.1 in the down record.
    Frames(10);
    EXPECT_NEAR(fresh->localScale().x, 0.9f, 1e-3f);
    engine::Time::SetTimeScale(1);
}

TEST_F(ButtonsTest, ScaleSettingsAssetWinsOverOwnRecords) {
    auto settings = engine::ScriptableObject::CreateInstance<VectorDynamicsSettings>();
    settings->DownDynamicVectorInfo->TargetVector = 0.5f;
    settings->UpDynamicVectorInfo->TargetVector = 1.2f;
    engine::GameObject* go = engine::GameObject::Create("Scaled");
    // Kept inactive while it is set up, because enabling is what applies the resting scale. On an
    // active object that would happen before the settings are in place.
    go->SetActive(false);
    auto* scaler = go->AddComponent<DynamicScaleComponent>();
    // The component's own targets, 0.8 and 1, differ from the asset's 0.5 and 1.2, so each check
    // below shows which source was used.
    scaler->Setup(go->transform(), {0, 0.8f, {}}, {0, 1, {}});
    scaler->SetSettings(settings);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(scaler->DownVectorInfo().TargetVector, 0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.2f) << "rests at the up scale when enabled";
}
