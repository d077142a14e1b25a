// The tutorial manager over a small pack with the mask popup: once-only tutorials queued behind
// a Default one, a Skippable one replaced at once, start and completion reported once per key,
// requests cancelled while queued or waiting for open popups, and the popup's layout of a step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/conditions/CommonConditionComponentBase.h"
#include "gameplay/conditions/CommonConditions.h"
#include "gameplay/tutorial/CommonTutorialConfig.h"
#include "gameplay/tutorial/CommonTutorialManager.h"
#include "gameplay/tutorial/CommonTutorialManagerSaveData.h"
#include "gameplay/tutorial/CommonTutorialMaskPopup.h"
#include "levels/LevelsFixture.h"
#include "platform/assets/Resources.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/SaveFolderFixture.h"
#include "ui/ContentPack.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

using Shown = engine::Task<std::shared_ptr<ShowTutorialResult>>;

// Has no behaviour of its own; the tests open it to have some popup on screen that is not the
// tutorial's.
class InfoPopup : public PopupBase {};

} // namespace

QV_REFLECT_TYPE(InfoPopup, PopupBase);

namespace {

// Runs the real tutorial and screens managers over a small content pack and watches them from
// outside: analytics events go into a recorder, completed and cancelled keys into two lists. Tests
// make configs with Config, ask for them with Request and use Frames to let popups open and close.
class TutorialManagerTest : public qvtest::SaveFolderFixture {
protected:
    TutorialManagerTest() : SaveFolderFixture("qv_tutorial") {}
    void SetUp() override {
        SaveFolderFixture::SetUp();
        std::string error;
        ASSERT_TRUE(qvtest::OpenContentPack(std::string(QV_FIXTURES_DIR) + "/tutorial", error)) << error;
        (void)QuorvalenSave::Instance();
        // The recorder is added before any tutorial is requested, so Events() sees every start and
        // completion from the first on.
        analytics = std::make_shared<levelstest::RecordingAnalytics>();
        AnalyticsManager::Instance()->AddImplementation(analytics);
        screens = ScreensManager::Instance();
        ASSERT_NE(screens, nullptr);
        manager = CommonTutorialManager::Instance();
        // The handlers capture this fixture, so the manager must announce nothing once the fixture
        // is gone.
        manager->OnTutorialCompleted.Subscribe([this](const auto& c) { completed.push_back(c->Key()); });
        manager->OnTutorialCanceled.Subscribe([this](const auto& c) { canceled.push_back(c->Key()); });
    }
    void TearDown() override {
        // The save fixture is torn down while the pack is still open, the reverse of the order in
        // SetUp.
        SaveFolderFixture::TearDown();
        qvtest::CloseContentPack();
    }

    std::shared_ptr<CommonTutorialConfig> Config(const std::string& key, CommonTutorialType type = CommonTutorialType::Default,
                                                 const std::string& analyticsKey = "") {
        auto config = engine::ScriptableObject::CreateInstance<CommonTutorialConfig>();
        config->_key = key;
        // The analytics key differs from the save key on purpose, "first" becoming "a_first", so a
        // test can tell which of the two was reported. An empty argument means this default; a
        // test that wants no analytics key clears the field afterwards.
        config->_analyticsKey = analyticsKey.empty() ? "a_" + key : analyticsKey;
        config->_type = type;
        config->_template = engine::Resources::Load<CommonTutorialUiElement>("Prefabs/TutorialArrow");
        // One default layout entry, because the manager refuses a config that has none.
        config->_uiInfos = {CommonTutorialUiInfo{}};
        return config;
    }
    // For requests that must be accepted, whether shown at once or queued; the task tells when.
    // Tests of a refusal call TryShowTutorial themselves.
    Shown Request(const std::shared_ptr<CommonTutorialConfig>& config) {
        Shown task;
        EXPECT_TRUE(manager->TryShowTutorial(config, task)) << config->Key();
        return task;
    }
    // Returns the first mask popup on screen, or null when none is shown, which several tests use
    // as the sign that nothing is visible.
    CommonTutorialMaskPopup* Popup() const {
        for (const auto& info : screens->ShowedPopups())
            if (auto* popup = dynamic_cast<CommonTutorialMaskPopup*>(info.Popup.Get())) return popup;
        return nullptr;
    }
    // Turns the recorded tutorial events into "name:key" strings in the order they were sent, such
    // as "tutorial_start:a_first". Events of other kinds are left out, and an event without a key
    // gets "?".
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& e : analytics->events)
            if (e.name.rfind("tutorial_", 0) == 0) {
                const auto* key = e.parameters ? e.parameters->Find("key") : nullptr;
                events.push_back(e.name + ":" + (key ? std::get<std::string>(*key) : "?"));
            }
        return events;
    }
    // An empty string stands for no current tutorial.
    std::string CurrentKey() const { return manager->CurrentTutorial() ? manager->CurrentTutorial()->Config->Key() : ""; }

    ScreensManager* screens = nullptr;
    CommonTutorialManager* manager = nullptr;
    std::shared_ptr<levelstest::RecordingAnalytics> analytics;
    std::vector<std::string> completed, canceled;
};

TEST_F(TutorialManagerTest, ADefaultTutorialKeepsTheNextWaitingUntilItsPopupHides) {
    auto first = Config("first");
    auto second = Config("second");
    // Both requests are made before any frame runs, so the second already finds the first in its
    // place and has to queue.
    Shown firstShown = Request(first);
    Shown secondShown = Request(second);
    Frames(2);
    ASSERT_TRUE(firstShown.IsCompletedSuccessfully());
    EXPECT_EQ(firstShown.Result()->Popup.Get(), Popup()) << "the awaiter gets the record with its popup";
    EXPECT_TRUE(manager->IsTutorialInProgress.Value());
    EXPECT_FALSE(secondShown.IsCompleted()) << "queued behind a Default tutorial";
    ASSERT_EQ(manager->AwaitTasks().size(), 1u);

    screens->HidePopup(Popup());
    Frames(2);
    EXPECT_EQ(CurrentKey(), "second");
    ASSERT_TRUE(secondShown.IsCompletedSuccessfully());
    EXPECT_NE(Popup(), nullptr);
    EXPECT_TRUE(manager->AwaitTasks().empty());
    EXPECT_EQ(Events(), (std::vector<std::string>{"tutorial_start:a_first", "tutorial_start:a_second"}));
    // Hiding only moves the queue on; the saved flag changes with a completion, so the first
    // tutorial could be shown again.
    EXPECT_TRUE(manager->GetTutorialAvailable(*first)) << "hiding the popup completes nothing";
}

TEST_F(TutorialManagerTest, ASkippableTutorialIsCompletedAndReplacedAtOnce) {
    auto skippable = Config("skippable", CommonTutorialType::Skippable);
    auto next = Config("next");
    Request(skippable);
    Frames(2);
    Shown nextShown = Request(next);
    // No frame runs between the request and this check: the replacement happens inside the request
    // itself.
    EXPECT_EQ(CurrentKey(), "next") << "the new one shows at once";
    EXPECT_TRUE(nextShown.IsCompletedSuccessfully());
    // The replaced tutorial is announced on both events, as completed and as cancelled.
    EXPECT_EQ(completed, std::vector<std::string>{"skippable"});
    EXPECT_EQ(canceled, std::vector<std::string>{"skippable"});
    EXPECT_FALSE(manager->GetTutorialAvailable(*skippable));
    Shown again;
    EXPECT_FALSE(manager->TryShowTutorial(skippable, again)) << "a completed key never shows again";
    // A refused request leaves the caller's task untouched, here still without a state behind it.
    EXPECT_FALSE(again.IsValid());
    // Long enough for the old popup to finish hiding, whose late notice must not clear the
    // tutorial that took its place.
    Frames(30);
    EXPECT_EQ(CurrentKey(), "next") << "the replaced popup's hide does not end the new tutorial";
    EXPECT_TRUE(manager->IsTutorialInProgress.Value());
    EXPECT_EQ(Events(), (std::vector<std::string>{"tutorial_start:a_skippable", "tutorial_complete:a_skippable",
                                                  "tutorial_start:a_next"}));
}

TEST_F(TutorialManagerTest, StartAndCompletionAreReportedOncePerKeyAndNeverForAnEmptyAnalyticsKey) {
    auto reported = Config("reported");
    auto silent = Config("silent");
    silent->_analyticsKey.clear();
    for (int round = 0; round < 2; ++round) {
        for (const auto& config : {reported, silent}) {
            // The completion at the end of a round makes the key unavailable, so the second round
            // has to open it again before the request is accepted.
            manager->SetTutorialAvailable(*config, true);
            Request(config);
            manager->CompleteTutorial(config, true);
            Frames(30);
        }
        // A key filled in later does not bring back what was cleared.
        silent->_analyticsKey = "now_set";
    }
    // Four tutorials were run and completed, yet only the first round of "reported" leaves its two
    // events.
    EXPECT_EQ(Events(), (std::vector<std::string>{"tutorial_start:a_reported", "tutorial_complete:a_reported"}));
    CommonTutorialManagerSaveData* data = manager->Data();
    // The flags are stored under the config's own key, not under the analytics key.
    EXPECT_FALSE(data->CanSendTutorialStartEvent.at("silent"));
    EXPECT_FALSE(data->CanSendTutorialCompleteEvent.at("silent"));
}

TEST_F(TutorialManagerTest, AKeyNeverSeenReadsAvailableAndIsStored) {
    auto config = Config("fresh");
    // Checked first, because the read on the next line is what creates the entry.
    EXPECT_FALSE(manager->Data()->CanShowTutorial.ContainsKey("fresh"));
    EXPECT_TRUE(manager->GetTutorialAvailable(*config));
    EXPECT_TRUE(manager->Data()->CanShowTutorial.at("fresh"));
}

TEST_F(TutorialManagerTest, CancellingQueuedRequestsRemovesEveryOneOfThatConfigAndTellsTheirAwaiters) {
    auto shown = Config("shown");
    auto queued = Config("queued");
    auto other = Config("other");
    Request(shown);
    Shown a = Request(queued);
    Shown b = Request(other);
    // The same config is queued a second time, with another one in between, so a cancel that
    // stopped at the first match would leave this request waiting.
    Shown c = Request(queued);
    manager->CancelTutorial(queued);
    ASSERT_EQ(manager->AwaitTasks().size(), 1u);
    EXPECT_EQ(manager->AwaitTasks().front()->Config, other);
    EXPECT_TRUE(a.IsCanceled());
    EXPECT_TRUE(c.IsCanceled());
    EXPECT_FALSE(b.IsCompleted());
    EXPECT_TRUE(manager->GetTutorialAvailable(*queued)) << "cancelling changes no saved flag";
    EXPECT_TRUE(canceled.empty()) << "only the current tutorial's cancel is announced";
}

TEST_F(TutorialManagerTest, ARequestMadeWhileOneWaitsForOpenPopupsQueuesBehindIt) {
    // An ordinary popup is opened first and gives the tutorial something to wait for.
    ASSERT_NE(screens->ShowPopup<InfoPopup>(), nullptr);
    Frames(2);
    auto waiting = Config("waiting");
    waiting->_shouldAwaitPopupsClose = true;
    auto later = Config("later");
    Shown waitingShown = Request(waiting);
    Shown laterShown = Request(later);
    Frames(10);
    // A waiting tutorial already holds the current place although it shows nothing; that is what
    // keeps later requests in the queue.
    EXPECT_EQ(CurrentKey(), "waiting");
    EXPECT_FALSE(manager->IsTutorialInProgress.Value()) << "not in progress while it waits";
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(manager->AwaitTasks().size(), 1u) << "the later one did not show over it";
    EXPECT_TRUE(Events().empty());

    screens->HidePopup<InfoPopup>();
    Frames(10);
    EXPECT_TRUE(waitingShown.IsCompletedSuccessfully());
    EXPECT_TRUE(manager->IsTutorialInProgress.Value());
    EXPECT_NE(Popup(), nullptr);
    EXPECT_FALSE(laterShown.IsCompleted());
    EXPECT_EQ(Events(), std::vector<std::string>{"tutorial_start:a_waiting"});

    // Cancelled while waiting, a tutorial never shows and the queue moves on.
    screens->HidePopup(Popup());
    Frames(5);
    ASSERT_EQ(CurrentKey(), "later");
    // The plain popup opens while "later" is still current, so after that one completes there is
    // still a popup for the third tutorial to wait for.
    ASSERT_NE(screens->ShowPopup<InfoPopup>(), nullptr);
    auto third = Config("third");
    third->_shouldAwaitPopupsClose = true;
    manager->CompleteTutorial(later, true);
    // Gives the completed tutorial's popup time to go before the third is requested.
    Frames(5);
    Shown thirdShown = Request(third);
    manager->CancelTutorial(third);
    EXPECT_TRUE(thirdShown.IsCanceled());
    // Closing the popup now removes what the third was waiting for, and still nothing may appear.
    screens->HidePopup<InfoPopup>();
    Frames(10);
    EXPECT_EQ(CurrentKey(), "");
    EXPECT_FALSE(manager->IsTutorialInProgress.Value());
}

TEST_F(TutorialManagerTest, ATutorialWithoutLayoutEntriesIsRefusedWithAnError) {
    auto config = Config("bare");
    config->_uiInfos.clear();
    // Collects log entries from here on, so it has to exist before the refused request.
    engine::LogCapture capture;
    Shown task;
    EXPECT_FALSE(manager->TryShowTutorial(config, task));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "has no UI entries"), 1);
    EXPECT_EQ(CurrentKey(), "");
}

TEST_F(TutorialManagerTest, TheCompletedTutorialConditionFollowsCompletions) {
    auto config = Config("gate");
    auto* go = engine::GameObject::Create("Gated");
    auto* component = go->AddComponent<CommonConditionManualComponent>();
    auto condition = std::make_shared<CompleteTutorialCondition>();
    condition->_config = config;
    // The conditions are set before Initialize, which evaluates them and switches the object off
    // because the tutorial is not completed yet.
    component->_conditions = {condition};
    component->Initialize();
    EXPECT_FALSE(go->activeSelf());
    Request(config);
    // The false keeps the popup open, so the change of the condition can only come from the
    // completion.
    manager->CompleteTutorial(config, false);
    EXPECT_TRUE(go->activeSelf()) << "the completion refreshed the condition";
    EXPECT_EQ(CurrentKey(), "gate") << "completing without hiding keeps the popup";
    component->Dispose();
}

// The popup lays a step out over its defaults: flags pick what the step sets.
TEST_F(TutorialManagerTest, TheMaskPopupAppliesOnlyTheFlaggedFieldsOfAStep) {
    auto config = Config("layout");
    // A reference into the config's own list: changes made through it, even those near the end of
    // the test, reach the next request. It stays valid as long as the list is not resized.
    CommonTutorialUiInfo& info = config->_uiInfos.front();
    // Clears every flag first, so only the four added below count and the other fields fall back
    // to the popup's or template's values.
    info.ApplyInfo = CommonTutorialApplyInfo::None;
    info.AddApply(CommonTutorialApplyInfo::Position);
    info.AddApply(CommonTutorialApplyInfo::PositionOffset);
    info.AddApply(CommonTutorialApplyInfo::SortingOrder);
    info.AddApply(CommonTutorialApplyInfo::MaskSize);
    info.PositionType = CommonTutorialPositionType::Anchored;
    info.Position = {100, 50, 0};
    info.PositionOffset = {10, 5, 0};
    info.SortingOrder = 77;
    info.MaskSize = {300, 300};
    info.HasMask = false; // not flagged: the popup's default (a mask) holds
    Request(config);
    Frames(2);
    CommonTutorialMaskPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    CommonTutorialUiElement* element = popup->TutorialUiElement();
    ASSERT_NE(element, nullptr);
    // Position and offset add up: (100, 50) + (10, 5) = (110, 55).
    EXPECT_EQ(element->Rect()->anchoredPosition(), engine::Vector2(110, 55));
    EXPECT_EQ(element->Rect()->anchorMin(), engine::Vector2(0.2f, 0.8f)) << "no anchor flag: the template's anchors";
    EXPECT_NEAR(element->Rect()->localEulerAngles().z, 45, 0.1) << "no rotation flag: the template's rotation";
    EXPECT_EQ(popup->Canvas()->sortingOrder, 77);
    EXPECT_EQ(popup->MaskImage()->rectTransform()->sizeDelta(), engine::Vector2(300, 300));

    screens->HidePopup(popup);
    // Hiding takes some frames. The popup object outlasts it, since the test goes on reading the
    // same pointer and sees it used for the second request.
    Frames(30);
    EXPECT_EQ(popup->TutorialUiElement(), nullptr) << "the element goes with the popup";
    EXPECT_EQ(popup->Canvas()->sortingOrder, 40);
    manager->SetTutorialAvailable(*config, true);
    // Only the flag goes; the value 77 stays in the field and must be ignored.
    info.RemoveApply(CommonTutorialApplyInfo::SortingOrder);
    Request(config);
    Frames(2);
    EXPECT_EQ(popup->Canvas()->sortingOrder, 40) << "without the flag the popup's own order comes back";
    // The mask size is still flagged, so the second showing sets it again.
    EXPECT_EQ(popup->MaskImage()->rectTransform()->sizeDelta(), engine::Vector2(300, 300));
}

} // namespace
