// The progress-skin tween bar: each play of its element adds one step and tweens the bar, a
// complete skin is handed to its completion strategy once, the add-progress video is limited
// per show, and nothing of a show outlives its hide.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/content/ConfigLookup.h"
#include "economy/skins/DefaultSkinResourceHandler.h"
#include "economy/skins/AnimatedSkinProgressControlElement.h"
#include "economy/skins/DefaultSkinReward.h"
#include "economy/skins/ProgressSkinUiTweenController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "services/ads/AdvertisementManager.h"
#include "ui/TextUniversal.h"
#include "ui/animated/DynamicUiElement.h"
#include "support/SavedServicesFixture.h"
#include "support/ScriptedAdvertisement.h"
#include "SkinAssets.h"

using namespace qv;

namespace {

class ProgressSkinTween : public qvtest::SavedServicesFixture {
protected:
    void SetUp() override {
        SavedServicesFixture::SetUp();
        plain = qvtest::MakeSkin("plain");
        ninja = qvtest::MakeSkin("ninja", {{SkinGetType::PercentProgress, 100}});
        agent = qvtest::MakeSkin("agent", {{SkinGetType::PercentProgress, 100}});
        config = engine::ScriptableObject::CreateInstance<SkinsResourcesConfig>();
        config->SetName("Skins default");
        config->DefaultSkins = {plain};
        config->AvailableSkins = {plain, ninja, agent};
        config->FirstPriorityProgressSkins = {ninja};
        config->AvailableProgressSkins = {agent};
        ConfigLookup::SetProvider([this](std::type_index type, const std::string& key) -> std::shared_ptr<engine::ScriptableObject> {
            if (type == typeid(SkinsResourcesConfig) && config->GetName().find(key) != std::string::npos) return config;
            return nullptr;
        });
        ads = std::make_shared<qvtest::ScriptedAdvertisement>();
        AdvertisementManager::Instance()->SetImplementation(ads);
        ASSERT_EQ(Family().GetProgressSkin(), ninja);
        Build();
    }
    void TearDown() override {
        ConfigLookup::SetProvider(nullptr);
        SavedServicesFixture::TearDown();
    }
    static DefaultSkinResourceHandler& Family() { return *DefaultSkinResourceHandler::Instance(); }

    // The bar: a fill image, a percent text, an add-progress button and the buttons strategy
    // (add skin, skip); its element plays one fill of a second after a real half second.
    void Build() {
        engine::GameObject* root = engine::GameObject::Create("Bar");
        fill = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
        fill->transform()->SetParent(root->transform());
        engine::GameObject* percent = engine::GameObject::Create("Percent");
        percent->transform()->SetParent(root->transform());
        text = percent->AddComponent<engine::Text>();
        auto* universal = percent->AddComponent<TextUniversal>();
        universal->SetComponents(text, nullptr);
        auto button = [&](const char* name) {
            engine::GameObject* o = engine::GameObject::Create(name);
            o->transform()->SetParent(root->transform());
            return o->AddComponent<engine::Button>();
        };
        addProgress = button("AddProgress");
        strategy = root->AddComponent<ProgressSkinUiImplementationWithButtons>();
        strategy->_addSkinButton = button("AddSkin");
        strategy->_skipButton = button("Skip");
        bar = root->AddComponent<ProgressSkinUiTweenController>();
        element = root->AddComponent<DynamicUiElement>();
        auto settings = std::make_shared<ProgressSkinUiTweenSettings>();
        settings->Duration = 1;
        settings->Delay = 0.5f;
        settings->Ease = 1; // linear
        element->AnimationsSettings().push_back(settings);
        element->Setup();
        auto stepSettings = engine::ScriptableObject::CreateInstance<ProgressSkinSettings>();
        stepSettings->ProgressForAdd = 20;
        bar->_infoSkinScreenSettings = {{0, stepSettings}};
        bar->_progressImage = fill;
        bar->_progressText = universal;
        bar->_addProgressButton = addProgress;
        bar->_tweenImplementation = strategy;
        bar->_progressSkinDynamicElement = element;
        bar->_completeFillingDelay = 0.5f;
        bar->_addProgressCount = 2;
        bar->Create();
        bar->OnStopFillingEvent.Subscribe([this] { ++stops; });
        bar->OnFinishFillingEvent.Subscribe([this] { ++finishes; });
        bar->OnSkipEvent.Subscribe([this] { ++skips; });
        bar->OnCollectEvent.Subscribe([this] { ++collects; });
    }
    void Open(std::shared_ptr<ISkinReward> reward) {
        CommonProgressSkinScreenInfo info;
        info._reward = std::move(reward);
        bar->Initialize(&info);
        bar->Show();
        bar->OnFinishCompletelyEvent.Subscribe([this] { ++completions; });
    }
    void Seconds(float s) {
        for (int frame = 0; frame < static_cast<int>(s * 60.f + 0.5f); ++frame) engine->Tick();
    }
    void Play() { element->Animate(AnimationTargetValueType::Target, nullptr); }

    std::shared_ptr<DefaultSkinReward> plain, ninja, agent;
    std::shared_ptr<SkinsResourcesConfig> config;
    std::shared_ptr<qvtest::ScriptedAdvertisement> ads;
    ProgressSkinUiTweenController* bar = nullptr;
    ProgressSkinUiImplementationWithButtons* strategy = nullptr;
    DynamicUiElement* element = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* text = nullptr;
    engine::Button* addProgress = nullptr;
    int stops = 0, finishes = 0, completions = 0, skips = 0, collects = 0;
};

// Requirement 100, progress 60: the play adds 20 at once; the bar moves from 0.6 to 0.8 over a
// second after its delay, the text counting up to "80%"; nothing completes.
TEST_F(ProgressSkinTween, APlayAddsOneStepAndTweensTheBarToIt) {
    ninja->AddSkinProgressValue(60);
    Open(ninja);
    EXPECT_NEAR(fill->fillAmount, 0.6f, 1e-5);
    EXPECT_EQ(text->text, "60%");
    EXPECT_FALSE(bar->IsNextFillIsFinal());
    Play();
    EXPECT_EQ(ninja->ProgressSkinValue(), 80) << "the step is the family's at once";
    Seconds(0.4f);
    EXPECT_NEAR(fill->fillAmount, 0.6f, 1e-5) << "the tween waits its delay";
    Seconds(0.6f);
    EXPECT_NEAR(fill->fillAmount, 0.7f, 0.02f);
    Seconds(0.6f);
    EXPECT_NEAR(fill->fillAmount, 0.8f, 1e-5);
    EXPECT_EQ(text->text, "80%");
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(bar->IsCompleted());
    Seconds(1);
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(strategy->IsWaiting());
}

// 80 of 100: the play fills the bar; after the completion delay the strategy waits for its
// buttons once, however often the bar refreshes meanwhile. Skip passes the skin by, once.
TEST_F(ProgressSkinTween, AFullBarCompletesOnceAndSkipPassesTheSkinBy) {
    ninja->AddSkinProgressValue(80);
    Open(ninja);
    Play();
    Seconds(1.6f);
    EXPECT_NEAR(fill->fillAmount, 1.f, 1e-5);
    EXPECT_EQ(text->text, "100%");
    EXPECT_TRUE(bar->IsCompleted());
    EXPECT_TRUE(bar->IsNextFillIsFinal());
    EXPECT_TRUE(bar->IsCompletionPending());
    // Refreshed again before the delay ran out: still one completion, from the last refresh.
    Seconds(0.3f);
    element->ForceSetTargetValue(AnimationTargetValueType::Target);
    Seconds(0.3f);
    EXPECT_EQ(finishes, 0);
    Seconds(0.3f);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(strategy->IsWaiting());
    Seconds(2);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(completions, 0) << "the buttons finish, not the delay";

    strategy->_skipButton->onClick.Invoke();
    strategy->_skipButton->onClick.Invoke();
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Family().HasResource("ninja"));
    EXPECT_EQ(ninja->ProgressSkinValue(), 0);
    EXPECT_EQ(Family().GetProgressSkin(), agent) << "a new target is drawn";
    EXPECT_TRUE(ads->placements.empty());
}

// The add-skin button plays a video: refused, nothing changes and the buttons still wait;
// watched, the skin is owned and used and the completion ends.
TEST_F(ProgressSkinTween, TheAddSkinVideoGrantsTheSkinOnlyWhenWatched) {
    ninja->AddSkinProgressValue(100);
    Open(ninja);
    EXPECT_TRUE(bar->IsCompleted()) << "a skin complete on show needs no fill";
    Seconds(0.6f);
    ASSERT_TRUE(strategy->IsWaiting());
    strategy->_addSkinButton->onClick.Invoke();
    ASSERT_EQ(ads->placements, std::vector<std::string>{"add_skin_screen"});
    ads->Answer(false);
    EXPECT_FALSE(Family().HasResource("ninja"));
    EXPECT_TRUE(strategy->IsWaiting());
    strategy->_addSkinButton->onClick.Invoke();
    ads->Answer(true);
    EXPECT_TRUE(Family().HasResource("ninja"));
    EXPECT_EQ(Family().UsedSkin(), "ninja");
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(strategy->IsWaiting());
}

// Two video steps per show: each watched video adds a step and plays a fill; after the second
// the button is hidden. A refused one changes nothing; a new show gives two again.
TEST_F(ProgressSkinTween, TheAddProgressVideoAddsAStepALimitedNumberOfTimes) {
    Open(ninja);
    EXPECT_TRUE(addProgress->gameObject()->activeSelf());
    addProgress->onClick.Invoke();
    ASSERT_EQ(ads->placements.back(), "add_skin_progress_screen");
    ads->Answer(false);
    EXPECT_EQ(ninja->ProgressSkinValue(), 0);
    for (int expected : {20, 40}) {
        addProgress->onClick.Invoke();
        ads->Answer(true);
        EXPECT_EQ(ninja->ProgressSkinValue(), expected);
        Seconds(1.6f);
        EXPECT_NEAR(fill->fillAmount, expected / 100.f, 1e-5);
    }
    EXPECT_EQ(bar->AvailableAddProgress(), 0);
    EXPECT_FALSE(addProgress->gameObject()->activeSelf());
    bar->Hide();
    Open(ninja);
    EXPECT_EQ(bar->AvailableAddProgress(), 2);
    EXPECT_TRUE(addProgress->gameObject()->activeSelf());
}

// A hide drops the pending completion and a running fill: nothing runs after the screen went.
// The skin left complete is passed by. A video answered after the hide adds nothing.
TEST_F(ProgressSkinTween, NothingOfAShowRunsAfterItsHide) {
    ninja->AddSkinProgressValue(80);
    Open(ninja);
    Play();
    Seconds(1.6f);
    ASSERT_TRUE(bar->IsCompletionPending());
    addProgress->onClick.Invoke();
    bar->Hide();
    EXPECT_FALSE(bar->IsCompletionPending());
    Seconds(2);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(ninja->ProgressSkinValue(), 0) << "an unclaimed complete skin is passed by";
    EXPECT_EQ(Family().GetProgressSkin(), agent);
    ads->Answer(true);
    EXPECT_EQ(agent->ProgressSkinValue(), 0);

    // A fill cut by the hide never completes later.
    Open(agent);
    agent->AddSkinProgressValue(60);
    bar->Refresh();
    Play();
    Seconds(0.8f);
    bar->Hide();
    Seconds(2);
    EXPECT_EQ(stops, 1) << "only the first show's fill ended";
}

// Without a skin the bar never fills and a play adds nothing.
TEST_F(ProgressSkinTween, WithoutASkinNothingFills) {
    Open(nullptr);
    EXPECT_FALSE(bar->CanAnimate());
    Play();
    Seconds(2);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(ninja->ProgressSkinValue(), 0);
    addProgress->onClick.Invoke();
    EXPECT_TRUE(ads->placements.empty());
}

// The win screen's bar as one step of a reveal sequence: the step is added when the element's
// turn comes; a fill that completes the skin holds the sequence until the progress flow has
// answered (here without a popup: at once after the element's delay), then the element shows.
TEST_F(ProgressSkinTween, TheControlElementHoldsTheRevealUntilTheCompletedSkinIsAnswered) {
    struct Case {
        std::shared_ptr<DefaultSkinReward> skin;
        int progress;
        bool completes;
    };
    for (const Case& c : {Case{agent, 40, false}, Case{ninja, 80, true}}) {
        SCOPED_TRACE(c.progress);
        c.skin->AddSkinProgressValue(c.progress);
        engine::GameObject* root = engine::GameObject::Create("WinBar");
        auto* winFill = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
        auto* controller = root->AddComponent<ProgressSkinUiController>();
        controller->_progressImage = winFill;
        controller->_infoSkinScreenSettings = bar->_infoSkinScreenSettings;
        auto* step = root->AddComponent<AnimatedSkinProgressControlElement>();
        step->_skinUiController = controller;
        step->_delayToShowScreen = 0.5f;
        controller->Create();
        CommonProgressSkinScreenInfo info;
        info._reward = c.skin;
        controller->Initialize(&info);
        controller->Show();
        EXPECT_EQ(c.skin->ProgressSkinValue(), c.progress) << "nothing is added before the element's turn";
        int shown = 0, flows = 0;
        step->OnShown.Subscribe([&](ScreenControlElementBase*) { ++shown; });
        controller->OnShowProgressScreen.Subscribe([&] { ++flows; });
        step->TryShow();
        Seconds(0.1f);
        EXPECT_EQ(c.skin->ProgressSkinValue(), c.progress + 20);
        EXPECT_EQ(step->IsWaitSkin(), c.completes);
        EXPECT_EQ(shown, c.completes ? 0 : 1);
        Seconds(2.2f); // the bar's delay and its fill
        EXPECT_EQ(shown, c.completes ? 0 : 1) << "the element waits for the answer";
        Seconds(0.6f);
        EXPECT_EQ(flows, c.completes ? 1 : 0);
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(step->IsWaitSkin());
        controller->Hide();
        step->Hide();
        engine::Destroy(root);
        engine::Destroy(winFill->gameObject());
        Seconds(0.1f);
    }
}

} // namespace
