// Experience progression: levels from cumulative thresholds, the controller's clamping and
// events, and the two-layer bar animating a change level by level on the manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/experience/CommonProgressionController.h"
#include "economy/experience/CommonProgressionUiController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/LocalizedFixture.h"
#include "ui/ScreenBaseShowInfo.h"
#include "ui/TextUniversal.h"

using namespace qv;

namespace {

// Turns lists of step costs into levels and follows a bar as it shows moves between them. Steps
// builds the settings, a controller clamps its value against them and raises events, and MakeBar
// ties a controller to a bar that reacts to its changes. Frames then moves the clock until the
// animation ends. Levels count from 0 in the controller but from 1 in the shown text. Controllers
// share the settings by pointer, so a later change to the settings reaches those already built.
std::shared_ptr<CommonProgressionSettings> Steps(const std::vector<float>& steps) {
    auto settings = engine::ScriptableObject::CreateInstance<CommonProgressionSettings>();
    // The key is the level and its value the cost of that step, so the first step is the threshold
    // of level 0, not of level 1.
    for (std::size_t i = 0; i < steps.size(); ++i) settings->ExperienceToNextLevel.AddKey(static_cast<float>(i), steps[i]);
    // Comes after the last key and before anything reads the thresholds.
    settings->Refresh();
    return settings;
}

// Hands a controller to the bar the way a screen's show info does, through the
// IProgressionScreenShowInfo base.
class ShowInfo : public ScreenBaseShowInfo, public IProgressionScreenShowInfo {
public:
    explicit ShowInfo(std::shared_ptr<CommonProgressionController> c) : controller(std::move(c)) {}
    std::shared_ptr<CommonProgressionController> ProgressionController() const override { return controller; }
    std::shared_ptr<CommonProgressionController> controller;
};

// Holds the bar and its parts for the tests. The pointers do not own anything: the components
// belong to their game objects, and they stay null until MakeBar runs.
class Experience : public qvtest::LocalizedFixture {
protected:
    void SetUp() override {
        LocalizedFixture::SetUp();
        // The bar's formats are keys into this table. {0} takes the shown level or the current
        // experience, {1} the experience to reach.
        LoadTables({R"({"code": "en", "terms": {"Test/Level": "Level {0}", "Test/Top": "Level Max", "Test/Exp": "{0}/{1}"}})"});
    }
    // A bar as a screen has it: the two fills and the level and experience texts.
    CommonProgressionUiController* MakeBar(const std::shared_ptr<CommonProgressionController>& controller) {
        auto* root = engine::GameObject::Create("Bar");
        bar = root->AddComponent<CommonProgressionUiController>();
        front = engine::GameObject::Create("Front")->AddComponent<engine::Image>();
        behind = engine::GameObject::Create("Behind")->AddComponent<engine::Image>();
        bar->_currentFillBar = front;
        bar->_fallingFillBar = behind;
        bar->_currentLevelText = Text("Level", levelText);
        bar->_experienceText = Text("Exp", expText);
        // In seconds, so a full animation takes about 60 frames.
        bar->_changeFillDuration = 1;
        bar->_defaultLevelTextFormat = "Test/Level";
        bar->_maxLevelTextFormat = bar->_maxNextLevelTextFormat = "Test/Top";
        bar->_experienceTextFormat = "Test/Exp";
        bar->Create();
        // The info ends with this function while the bar lives on, so the bar may keep the
        // controller but not a pointer to the info. Initialize comes before Show so that the bar
        // has its controller when it appears.
        ShowInfo info(controller);
        bar->Initialize(&info);
        bar->Show();
        return bar;
    }
    // Returns the wrapper the bar writes to and passes out the plain text component, where the
    // tests read the result.
    TextUniversal* Text(const char* name, engine::Text*& out) {
        auto* go = engine::GameObject::Create(name);
        out = go->AddComponent<engine::Text>();
        auto* universal = go->AddComponent<TextUniversal>();
        universal->SetComponents(out, nullptr);
        return universal;
    }

    CommonProgressionUiController* bar = nullptr;
    engine::Image *front = nullptr, *behind = nullptr;
    engine::Text *levelText = nullptr, *expText = nullptr;
};

} // namespace

TEST_F(Experience, StepsGiveCumulativeThresholdsAndLevels) {
    // Steps of 10, 20 and 30 add up to the thresholds 10, 30 and 60 for levels 0, 1 and 2.
    auto settings = Steps({10, 20, 30});
    EXPECT_FLOAT_EQ(settings->MinValue, 10);
    EXPECT_EQ(settings->MaxLevelCurve, 2);
    EXPECT_FLOAT_EQ(settings->ValueForLevel(0), 10);
    EXPECT_FLOAT_EQ(settings->ValueForLevel(1), 30);
    EXPECT_FLOAT_EQ(settings->ValueForLevel(2), 60);
    EXPECT_FLOAT_EQ(settings->ExpForLevelUp(1), 20);

    // A top level of 0 in the init info sets no cap: the curve's last level stays the top, with 60
    // as the maximum. The value starts at the first threshold, 10, not at 0.
    CommonProgressionController controller({settings, 0});
    EXPECT_FLOAT_EQ(controller.CurrentValue(), 10);
    EXPECT_EQ(controller.CurrentLevel(), 0);
    EXPECT_FLOAT_EQ(controller.MaxValue(), 60);

    struct Case {
        float set, value;
        int level;
        float ratio;
    };
    // The ratio runs from the level's own threshold to the next: 35 is (35 - 30) / 30. 5 is raised
    // to 10 and 100 cut to 60, where the ratio is 1. The 100 has to stay last, because these
    // settings do not let a value fall from the top level.
    const Case cases[] = {{29.99f, 29.99f, 0, 19.99f / 20}, {30, 30, 1, 0}, {35, 35, 1, 5.f / 30},
                          {5, 10, 0, 0},                    {100, 60, 2, 1}};
    for (const Case& c : cases) {
        controller.SetCurrentValue(c.set);
        EXPECT_FLOAT_EQ(controller.CurrentValue(), c.value) << c.set;
        EXPECT_EQ(controller.CurrentLevel(), c.level) << c.set;
        EXPECT_NEAR(controller.RatioForValue(c.value), c.ratio, 1e-5f) << c.set;
    }
    EXPECT_EQ(controller.CurrentLevel(), 2);
    EXPECT_TRUE(controller.IsMax());
}

TEST_F(Experience, TheControllerReportsLevelsEmptiesAndHoldsTheTopLevel) {
    auto settings = Steps({10, 20, 30});
    std::vector<std::pair<int, int>> levels;
    int emptied = 0;
    CommonProgressionController controller({settings, 0});
    controller.OnLevelChanged.Subscribe([&](int from, int to) { levels.emplace_back(from, to); });
    controller.OnProgressEmptied.Subscribe([&] { ++emptied; });
    EXPECT_EQ(emptied, 0) << "construction empties nothing";
    // Cut to 60, this gives one event from 0 straight to 2, with none for level 1. Setting 60
    // again further down adds no event.
    controller.SetCurrentValue(65);
    controller.SetCurrentValue(40);
    EXPECT_FLOAT_EQ(controller.CurrentValue(), 60) << "no fall from the top level";
    controller.SetCurrentValue(60);
    EXPECT_EQ(levels, (std::vector<std::pair<int, int>>{{0, 2}}));
    settings->CanDecreaseOnMaxLevel = true;
    // 10 is the first threshold, so this counts as emptied, and the drop is again one event, from
    // 2 to 0.
    controller.SetCurrentValue(10);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(levels.back(), (std::pair<int, int>{2, 0}));

    // An init info's top level is written to the shared asset: every user sees it.
    CommonProgressionController capped({settings, 1});
    EXPECT_EQ(settings->MaxLevel(), 1);
    // This controller was built before the cap, yet its maximum falls from 60 to 30, the threshold
    // of level 1.
    EXPECT_FLOAT_EQ(controller.MaxValue(), 30);
}

// Levels come from the thresholds themselves: a level curve that swings past its keys (as an
// authored smooth curve does) gives neither a level early nor a negative ratio.
TEST_F(Experience, ASmoothLevelCurveNamesNoLevelBeforeItsThreshold) {
    auto settings = Steps({10, 20, 30});
    // The falling tangent at 30 makes the curve come down to 1 from above, so it passes 1 before
    // the value gets there.
    settings->_levelForExperience = engine::AnimationCurve({{10, 0, 0, 0.1f}, {30, 1, -0.2f, 0.05f}, {60, 2, 0, 0}});
    ASSERT_GE(settings->_levelForExperience.Evaluate(29.5f), 1.f) << "the curve overshoots before 30";
    EXPECT_EQ(settings->LevelForValue(29.5f), 0);
    // Measured from level 0 the ratio is 19.5 / 20. Taking level 1 from the curve would give (29.5
    // - 30) / 30, below zero.
    EXPECT_GE(settings->RatioForValue(29.5f), 0.f);
    EXPECT_LE(settings->RatioForValue(29.5f), 1.f);
    EXPECT_EQ(settings->LevelForValue(30), 1);
    EXPECT_EQ(settings->LevelForValue(0), 0) << "below the first threshold";
    EXPECT_EQ(settings->LevelForValue(1000), 2);
}

TEST_F(Experience, AGainAcrossLevelsFillsTheBarOnceAPerLevel) {
    auto settings = Steps({10, 10, 10, 10, 10}); // thresholds 10..50, top level 4
    auto controller = std::make_shared<CommonProgressionController>(CommonProgressionInitInfo{settings, 0});
    // Set before the bar exists, so the bar opens at this value without animating: (12 - 10) / 10
    // = 0.2.
    controller->SetCurrentValue(12);
    MakeBar(controller);
    EXPECT_NEAR(front->fillAmount, 0.2f, 1e-4f);
    EXPECT_EQ(levelText->text, "Level 1");

    controller->SetCurrentValue(35); // level 2, half way
    std::vector<float> fills;
    int frames = 0;
    // The limit of 600 frames, ten seconds, ends the loop if the animation never does.
    while (bar->IsAnimating() && frames < 600) {
        Frames(1);
        ++frames;
        fills.push_back(front->fillAmount);
    }
    // Full, from the start of level 1 to full, then half of level 2: two drops between three
    // rises (a segment's full bar and the next one's start fall in one frame).
    int drops = 0;
    float peak = 0;
    std::vector<float> peaks;
    for (std::size_t i = 1; i < fills.size(); ++i) {
        peak = std::max(peak, fills[i - 1]);
        // A fall of more than half the bar between two frames counts as a restart for the next
        // level. The highest fill since the last restart is kept and must be close to full.
        if (fills[i] < fills[i - 1] - 0.5f) {
            ++drops;
            peaks.push_back(peak);
            peak = 0;
        }
    }
    EXPECT_EQ(drops, 2);
    for (float p : peaks) EXPECT_GT(p, 0.9f);
    EXPECT_NEAR(front->fillAmount, 0.5f, 1e-4f);
    EXPECT_NEAR(behind->fillAmount, 0.5f, 1e-4f);
    // The one second is shared by all three rises; it is not spent on each.
    EXPECT_NEAR(frames / 60.f, 1.f, 0.1f) << "the whole change takes the fill duration";
    EXPECT_EQ(levelText->text, "Level 3");
    // Both numbers are cumulative: 35 out of the 40 that level 3 needs, not 5 out of 10.
    EXPECT_EQ(expText->text, "35/40");
    EXPECT_NEAR(bar->CurrentValue(), 35, 1e-3f);
}

TEST_F(Experience, AGainToTheTopStopsFullAndAFallDrainsTheBarBehind) {
    auto settings = Steps({10, 20, 30});
    // Without this the later change to 40 would be refused at the top level.
    settings->CanDecreaseOnMaxLevel = true;
    auto controller = std::make_shared<CommonProgressionController>(CommonProgressionInitInfo{settings, 0});
    controller->SetCurrentValue(15);
    MakeBar(controller);
    controller->SetCurrentValue(100);
    for (int i = 0; i < 600 && bar->IsAnimating(); ++i) Frames(1);
    EXPECT_NEAR(front->fillAmount, 1.f, 1e-4f) << "stopped after the first segment, full";
    EXPECT_EQ(levelText->text, "Level Max") << "the end level's look";

    controller->SetCurrentValue(40); // level 1, a third of the way
    Frames(5);
    // 40 is (40 - 30) / 30 of level 1. After 5 of about 60 frames the bar behind is still on its
    // way down from full.
    EXPECT_NEAR(front->fillAmount, 1.f / 3, 1e-3f) << "the front bar shows the new fill at once";
    EXPECT_GT(behind->fillAmount, 0.5f) << "the bar behind drains";
    for (int i = 0; i < 600 && bar->IsAnimating(); ++i) Frames(1);
    EXPECT_NEAR(front->fillAmount, 1.f / 3, 1e-3f);
    EXPECT_NEAR(behind->fillAmount, 1.f / 3, 1e-3f);
    EXPECT_EQ(levelText->text, "Level 2");

    // Hidden, the bar takes a change at once.
    bar->gameObject()->SetActive(false);
    // No frame runs before the check: (12 - 10) / 20 = 0.1 must be there when the call returns.
    controller->SetCurrentValue(12);
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_NEAR(front->fillAmount, 0.1f, 1e-4f);
    // A hide in the middle of an animation stops it and forgets the controller.
    bar->gameObject()->SetActive(true);
    controller->SetCurrentValue(50);
    Frames(5);
    bar->Hide();
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_EQ(bar->Controller(), nullptr);
    // Nothing is expected of this change but to run through, with the bar no longer attached to
    // the controller.
    controller->SetCurrentValue(20);
    Frames(5);
}
