// Fever mode: the gauge's value table and ready state, a fever's timer and its end, the
// activations saved per key across launches, the guarded activation and silent disable, the
// timer displays (the seconds left with "F2") and the view's states.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/fever/FeverModeActivationUi.h"
#include "economy/fever/FeverModeInfo.h"
#include "economy/fever/FeverModeSettingsSaveData.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "save/QuorvalenSave.h"
#include "support/SaveFolderFixture.h"
#include "ui/TextUniversal.h"

using namespace qv;

namespace {

// Drives a fever gauge through its cycle: added values fill it, a full gauge allows an activation,
// and the activation starts a timer and uses up one of a limited count. When the timer ends, the
// gauge is empty again. Two clocks are at work: Update drains the gauge by the seconds handed to
// it, while the fever's timer runs on frames through RunSeconds. With a SaveKey set, the count
// left lasts across Relaunch, after which the tests make the settings anew.
class Fever : public qvtest::SaveFolderFixture {
protected:
    Fever() : SaveFolderFixture("qv_fever") {}
    void SetUp() override {
        SaveFolderFixture::SetUp();
        // The result is not needed; the call has the save in place before a gauge asks for its
        // count.
        QuorvalenSave::Instance();
        settings = Settings();
    }
    // The counts are static and would outlive a relaunch inside one process. Without clearing
    // them, the next launch could read them from memory instead of from the save.
    void ResetStatics() override { FeverModeSettingsSaveData::ActivationCount.clear(); }
    void Relaunch() override {
        SaveFolderFixture::Relaunch();
        QuorvalenSave::Instance();
    }
    // New settings on each call, so a test can change its own freely. Ten default steps fill the
    // gauge, and a full one would take 5 seconds to drain.
    static std::shared_ptr<FeverModeSettings> Settings() {
        auto made = engine::ScriptableObject::CreateInstance<FeverModeSettings>();
        made->MaxValue = 100;
        made->DefaultAddValue = 10;
        made->ValueDecreasePerSecond = 20;
        made->FeverDuration = 5;
        made->MaxActivationCount = 3;
        return made;
    }
    // Counts of each event of a gauge.
    struct Counts {
        int progress = 0, ready = 0, activated = 0, finished = 0, emptied = 0;
    };
    // The handlers keep a reference to counts, so it must live as long as the gauge can raise
    // events. The tests call this before Initialize, so events raised there count too.
    static Counts& Watch(FeverModeInfo& info, Counts& counts) {
        info.OnProgressUpdated.Subscribe([&counts] { ++counts.progress; });
        info.OnReadyToActivate.Subscribe([&counts] { ++counts.ready; });
        info.OnActivated.Subscribe([&counts] { ++counts.activated; });
        info.OnFinished.Subscribe([&counts] { ++counts.finished; });
        info.OnActivationCountEmptied.Subscribe([&counts] { ++counts.emptied; });
        return counts;
    }
    // Rounds to whole frames at 60 per second; cutting off instead could lose a frame when the
    // product falls just short of a whole number.
    void RunSeconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    std::shared_ptr<FeverModeSettings> settings;
};

} // namespace

TEST_F(Fever, TheGaugeFillsDrainsAndFreezesWhenFull) {
    FeverModeInfo info(settings);
    Counts counts;
    Watch(info, counts);
    info.Initialize();
    EXPECT_EQ(info.ActivationCountLeft(), 3);

    struct Step {
        const char* what;
        float add;       // a value added, or (when drain > 0) seconds drained
        float drain;
        float value;
        bool ready;
    };
    // Draining takes 20 per second: 0.25 s takes 5 from 10, and a whole second stops at 0 instead
    // of -15. Later 95 + 10 is cut to 100, and from there neither adding nor draining moves the
    // value.
    const Step steps[] = {
        {"a default step", 10, 0, 10, false},   {"drained 0.25 s", 0, 0.25f, 5, false},
        {"drained past empty", 0, 1, 0, false}, {"to 95", 95, 0, 95, false},
        {"full", 10, 0, 100, true},             {"frozen when full", 10, 0, 100, true},
        {"no drain when full", 0, 1, 100, true},
    };
    for (const Step& s : steps) {
        // A step does one thing: with drain above 0, its add is ignored.
        if (s.drain > 0) info.Update(s.drain);
        else info.AddValue(s.add);
        EXPECT_FLOAT_EQ(info.CurrentValue(), s.value) << s.what;
        EXPECT_EQ(info.AllowActivation(), s.ready) << s.what;
    }
    EXPECT_EQ(counts.ready, 1) << "the ready feedback once";
    EXPECT_FLOAT_EQ(info.RelativeValue(), 1);
}

TEST_F(Fever, AValuePushedBelowZeroClearsTheReadyState) {
    // Without this a full gauge is frozen and the -250 below would have no effect.
    settings->CanDecreaseOnMax = true; // a full gauge keeps draining
    FeverModeInfo info(settings);
    info.Initialize();
    info.AddValue(150);
    ASSERT_TRUE(info.AllowActivation());
    // 150 was cut to 100, so this would reach -150 and is held at 0. The ready state has to go
    // with it, or an empty gauge could still start a fever.
    info.AddValue(-250);
    EXPECT_FLOAT_EQ(info.CurrentValue(), 0);
    EXPECT_FALSE(info.AllowActivation());
    EXPECT_FALSE(info.Activate()) << "an empty gauge starts no fever";
}

TEST_F(Fever, AFeverRunsForItsDurationThenTheGaugeRestartsEmpty) {
    FeverModeInfo info(settings);
    Counts counts;
    Watch(info, counts);
    info.Initialize();
    EXPECT_FALSE(info.Activate()) << "not full yet";
    info.AddValue(100);
    ASSERT_TRUE(info.Activate());
    EXPECT_TRUE(info.IsActive());
    EXPECT_FALSE(info.AllowActivation());
    EXPECT_EQ(info.ActivationCountLeft(), 2);
    EXPECT_FALSE(info.Activate()) << "one fever at a time: the count does not drop twice";
    EXPECT_EQ(info.ActivationCountLeft(), 2);

    RunSeconds(2);
    // Would drain 40 from a gauge that was not frozen. It does not move the fever's timer, which
    // has run 2 of its 5 seconds.
    info.Update(2);
    info.AddValue(10);
    EXPECT_FLOAT_EQ(info.CurrentValue(), 100) << "frozen while the fever runs";
    EXPECT_EQ(counts.finished, 0);
    // Brings the timer to 5.1 seconds; the extra 0.1 makes sure the last frame lies past the end.
    RunSeconds(3.1f);
    EXPECT_FALSE(info.IsActive());
    EXPECT_FLOAT_EQ(info.CurrentValue(), 0);
    EXPECT_EQ(counts.finished, 1);
    // Two activations are left, so the event for a used-up count must not come yet.
    EXPECT_EQ(counts.emptied, 0);
    RunSeconds(1);
    EXPECT_EQ(counts.finished, 1) << "finished once";
    info.AddDefaultValue();
    EXPECT_FLOAT_EQ(info.CurrentValue(), 10) << "filling again";
}

TEST_F(Fever, AutoActivationStartsTheFeverAsTheGaugeFills) {
    settings->IsAutoActive = true;
    FeverModeInfo info(settings);
    info.Initialize();
    // The tenth step of 10 reaches 100 and starts the fever itself; Activate is not called.
    for (int i = 0; i < 10; ++i) info.AddDefaultValue();
    EXPECT_TRUE(info.IsActive());
    EXPECT_EQ(info.ActivationCountLeft(), 2);
}

TEST_F(Fever, DisableEndsARunningFeverSilently) {
    FeverModeInfo info(settings);
    Counts counts;
    Watch(info, counts);
    info.Initialize();
    info.AddValue(100);
    ASSERT_TRUE(info.Activate());
    // A weak pointer, so the test does not itself keep alive the timer it expects to be gone.
    std::weak_ptr<CustomUpdate::TimerBase> timer = info.ActivationTimer();
    info.Disable();
    EXPECT_FALSE(info.IsActive());
    EXPECT_EQ(info.ActivationTimer(), nullptr);
    RunSeconds(6);
    EXPECT_EQ(counts.finished, 0) << "no finish after a disable";
    EXPECT_TRUE(timer.expired()) << "nothing keeps the stopped timer";
    EXPECT_EQ(info.ActivationCountLeft(), 2) << "the activation stays spent";

    // A gauge that goes away during its fever leaves nothing running behind it.
    {
        FeverModeInfo brief(settings);
        // The count passed here takes the place of the 3 in the settings.
        brief.Initialize(1);
        brief.AddValue(100);
        ASSERT_TRUE(brief.Activate());
    }
    // Runs past the 5 seconds of the destroyed gauge's fever: a timer still running would call
    // into an object that is gone.
    RunSeconds(6);
}

TEST_F(Fever, TheActivationsLeftAreSavedPerKeyAcrossLaunches) {
    settings->SaveKey = "Hud";
    // Makes a new gauge on each call, so a count can carry over through the save key alone. Each
    // fever runs 5.1 seconds to its end, since the next one needs an empty gauge to fill.
    auto spend = [this](int fevers, Counts& counts) {
        FeverModeInfo info(settings);
        Watch(info, counts);
        info.Initialize();
        for (int i = 0; i < fevers; ++i) {
            info.AddValue(100);
            info.Activate();
            RunSeconds(5.1f);
        }
        return info.ActivationCountLeft();
    };
    Counts first;
    EXPECT_EQ(spend(2, first), 1);
    Relaunch();
    settings = Settings();
    settings->SaveKey = "Hud";
    Counts second;
    // 3 - 2 left 1 in the first launch, and this one uses it up, which raises the emptied event
    // once.
    EXPECT_EQ(spend(1, second), 0) << "the next launch starts from the saved count";
    EXPECT_EQ(second.emptied, 1);

    Relaunch();
    settings = Settings();
    settings->SaveKey = "Hud";
    FeverModeInfo empty(settings);
    empty.Initialize();
    EXPECT_EQ(empty.ActivationCountLeft(), 0);
    EXPECT_FALSE(empty.CanUpdate());
    empty.AddValue(100);
    EXPECT_FLOAT_EQ(empty.CurrentValue(), 0) << "no activation left: the gauge no longer fills";
    EXPECT_FALSE(empty.Activate());
    EXPECT_EQ(empty.ActivationCountLeft(), 0) << "never below 0";

    // Another key counts on its own; no key saves nothing and starts from the maximum each time.
    settings->SaveKey = "Other";
    FeverModeInfo other(settings);
    other.Initialize();
    EXPECT_EQ(other.ActivationCountLeft(), 3);
    settings->SaveKey.clear();
    Counts unsaved;
    EXPECT_EQ(spend(3, unsaved), 0);
    // The run before used all three, yet without a key the new gauge starts from 3 again.
    EXPECT_EQ(spend(0, unsaved), 3);
    settings->SaveKey = "Hud";
    // The key is set back first because the reset applies to the settings' current key, whose
    // stored count is 0 by now.
    settings->ResetActivationCount();
    FeverModeInfo reset(settings);
    reset.Initialize();
    EXPECT_EQ(reset.ActivationCountLeft(), 3);

    // The default count of 0 never moves the gauge.
    FeverModeInfo none(Settings());
    none.Initialize(0);
    none.AddValue(50);
    EXPECT_FLOAT_EQ(none.CurrentValue(), 0);
}

TEST_F(Fever, TimerDisplaysShowTheSecondsLeftAndTheBar) {
    auto* go = engine::GameObject::Create("Display");
    auto* text = go->AddComponent<engine::Text>();
    auto* universal = go->AddComponent<TextUniversal>();
    universal->SetComponents(text, nullptr);
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    FeverModeActivationUiTimeLeft timeLeft;
    timeLeft._text = universal;
    FeverModeActivationUiBar fill;
    fill._barImage = bar;

    FeverModeInfo info(settings);
    info.Initialize();
    info.AddValue(100);
    ASSERT_TRUE(info.Activate());
    // The displays follow a running timer, so the activation has to come first. They show the full
    // time at once, before any tick.
    timeLeft.Initialize(info.ActivationTimer());
    fill.Initialize(info.ActivationTimer());
    EXPECT_EQ(text->text, "5.00");
    info.ActivationTimer()->CustomUpdate(1.25f); // one tick of 1.25 s, as the updater gives it
    EXPECT_EQ(text->text, "3.75");
    // 3.75 of 5 seconds left is 0.75. With the direction turned round below, the bar shows the
    // elapsed part, 1.25 / 5 = 0.25.
    EXPECT_NEAR(bar->fillAmount, 0.75f, 0.01f) << "from full towards empty";
    fill._from1To0 = false;
    // The direction is read when the bar is redrawn; no tick comes here to do it.
    fill.Refresh();
    EXPECT_NEAR(bar->fillAmount, 0.25f, 0.01f);
    timeLeft.Dispose();
    // Leaves 2.75 seconds on the timer, while the text stays at its last value.
    info.ActivationTimer()->CustomUpdate(1);
    EXPECT_EQ(text->text, "3.75") << "a disposed display no longer follows the timer";

    // A fever of no length ends on the next frame; its bar reads full, never NaN.
    settings->FeverDuration = 0;
    FeverModeInfo instant(settings);
    instant.Initialize();
    instant.AddValue(100);
    ASSERT_TRUE(instant.Activate());
    // The same bar moves on to the new timer. Here the share left would be 0 / 0, which is NaN in
    // floating point, so a length of zero needs its own answer.
    fill.Initialize(instant.ActivationTimer());
    EXPECT_FALSE(std::isnan(bar->fillAmount));
    Frames(2);
    EXPECT_FALSE(instant.IsActive());
}
