// Conditions over the game's content pack: every kind and its reversed form, list evaluation that
// stops at the first failure, components that follow the services' refresh events, and the
// counter-threshold element.
#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "core/state/GameStateManager.h"
#include "gameplay/conditions/CommonConditionComponentBase.h"
#include "gameplay/conditions/CommonConditions.h"
#include "gameplay/conditions/ConditionUiElement.h"
#include "gameplay/screens/MenuScreen.h"
#include "gameplay/tutorial/CommonTutorialConfig.h"
#include "gameplay/tutorial/CommonTutorialManager.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonStatisticsManagerData.h"
#include "levels/statistics/StatisticsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/ads/AdvertisementManager.h"
#include "services/ads/AdvertisementManagerSaveData.h"
#include "gameplay/GameContentFixture.h"
#include "ui/ContentPack.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

using Stats = CommonStatisticsManagerData;

// A condition that counts how often it was asked.
class CountingCondition : public CommonConditionBase {
public:
    // Null because the list utilities ask this condition directly and no component holds it, so
    // there is no service whose refresh event it would have to follow.
    IConditionController* ConditionController() const override { return nullptr; }
    bool IsSuccessImpl() const override {
        // Counted inside a const method, which is why the field is mutable. A count of zero proves
        // that an evaluation never reached this condition.
        ++asked;
        return answer;
    }
    bool answer = true;
    mutable int asked = 0;
};

// The counters and the ads flag are static and outlive a test, so they are zeroed before and after
// each one. Without that, a threshold test would start from whatever the previous test left
// behind.
class ConditionsTest : public qvtest::GameContentFixture {
protected:
    void SetUp() override {
        GameContentFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the code below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        states = GameStateManager::Instance();
        ASSERT_NE(states, nullptr);
        (void)CommonLevelsManager::Instance(); // made at start-up, before any screen listens
        Stats::BattlesCount.SetValue(0);
        Stats::CompletedLevelsCount.SetValue(0);
        Stats::CompletedBonusLevelsCount = 0;
        AdvertisementManagerSaveData::IsAdsDisabled = false;
    }
    void TearDown() override {
        // The base teardown runs first, so whatever it runs still sees the test's own values. The
        // statics go back to their defaults after that.
        GameContentFixture::TearDown();
        Stats::BattlesCount.SetValue(0);
        Stats::CompletedLevelsCount.SetValue(0);
        AdvertisementManagerSaveData::IsAdsDisabled = false;
    }

public:
    // Public because the arrange lambdas of the kinds are not members and reach it through a
    // ConditionsTest reference. It is fetched again in SetUp for each test.
    GameStateManager* states = nullptr;
};

// One row of the table that drives the test of every kind: how to build the condition, how to make
// it fail or hold, and how much its service announces.
struct Kind {
    std::string name;
    // Builds a new object on each call, so the test can reverse one instance without changing the
    // plain one.
    std::function<std::shared_ptr<CommonConditionBase>()> make;
    // Puts the world in the state where the plain condition fails (false) or holds (true).
    std::function<void(ConditionsTest&, bool)> arrange;
    // Whether the service announces the way back too (a completed tutorial stays completed).
    bool announcesBoth = true;
};

// Builds the table anew on each call. To cover another kind, add a row whose arrange function can
// move the world both ways, since the test goes from failing to holding and back.
std::vector<Kind> Kinds() {
    // The lambdas capture this config by value, so the condition and the arrange step refer to the
    // same tutorial even after this function has returned.
    auto tutorial = engine::ScriptableObject::CreateInstance<CommonTutorialConfig>();
    tutorial->_key = "kinds_tutorial";
    return {
        {"AdsDisabled", [] { return std::make_shared<AdsDisabledCondition>(); },
         [](ConditionsTest&, bool holds) { AdvertisementManager::Instance()->SetIsAdsDisabled(holds); }},
        {"BattlesCount",
         [] {
             auto c = std::make_shared<BattlesCountCondition>();
             // The bound is inclusive: the arrange step below uses 3 battles for holding and 2 for
             // failing, the two values on either side of it.
             c->_minValue = 3;
             return c;
         },
         [](ConditionsTest&, bool holds) { Stats::BattlesCount.SetValue(holds ? 3 : 2); }},
        {"CompletedLevels",
         [] {
             auto c = std::make_shared<CompletedLevelsCondition>();
             c->_minValue = 2;
             return c;
         },
         [](ConditionsTest&, bool holds) { Stats::CompletedLevelsCount.SetValue(holds ? 2 : 1); }},
        {"CompleteTutorial",
         [tutorial] {
             auto c = std::make_shared<CompleteTutorialCondition>();
             c->_config = tutorial;
             return c;
         },
         [tutorial](ConditionsTest&, bool holds) {
             // Completing and undoing take different calls. Making the tutorial available again
             // turns the answer back to false, but the row ends with false for announcesBoth, so
             // no refresh is expected from it.
             if (holds)
                 CommonTutorialManager::Instance()->CompleteTutorial(tutorial, false);
             else
                 CommonTutorialManager::Instance()->SetTutorialAvailable(*tutorial, true);
         },
         false},
        {"CurrentScreen",
         [] {
             auto c = std::make_shared<CurrentScreenCondition>();
             // The class is given by name here and as a template argument below. The two must stay
             // the same, or showing the screen would never satisfy the condition.
             c->_screenType = engine::ClassRef("MenuScreen");
             return c;
         },
         [](ConditionsTest& t, bool holds) {
             if (holds)
                 t.screens->ShowScreen<MenuScreen>();
             else
                 t.screens->HideCurrentScreen(nullptr);
         }},
        {"GameState",
         [] {
             auto c = std::make_shared<GameStateCondition>();
             // Any one of the listed states is enough. The arrange step uses Finish, the second
             // entry, so a check that looked only at the first would fail; Menu is in neither.
             c->_states = {GameState::Game, GameState::Finish};
             return c;
         },
         [](ConditionsTest& t, bool holds) { t.states->SetGameState(holds ? GameState::Finish : GameState::Menu); }},
        {"LevelStarted", [] { return std::make_shared<LevelStartedCondition>(); },
         [](ConditionsTest&, bool holds) {
             CommonLevelsManager::Instance()->IsLevelStarted().SetValue(holds);
             // Raised by hand, and only after the flag has its new value, because listeners
             // evaluate the condition again during this call.
             CommonLevelsManager::Instance()->InvokeRefreshCondition();
         }},
        {"NestingIndex",
         [] {
             auto c = std::make_shared<NestingIndexCondition>();
             c->_targetIndex = 0;
             return c;
         },
         [](ConditionsTest& t, bool holds) { t.screens->NestingIndex.SetValue(holds ? 0 : 1); }},
    };
}

TEST_F(ConditionsTest, EveryKindAnswersByItsServiceAndItsReversedFormTheOpposite) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto plain = kind.make();
        auto reversed = kind.make();
        // Set before the first evaluation and on this instance only, so in each round the two
        // answers must be opposite for the same state of the world.
        reversed->_isRevert = true;
        // A component on each, so the answer must also arrive through the kind's service.
        auto* plainObject = engine::GameObject::Create(kind.name);
        auto* plainComponent = plainObject->AddComponent<CommonConditionManualComponent>();
        plainComponent->_conditions = {plain};
        // Comes after the conditions are assigned, because the component takes its services from
        // that list.
        plainComponent->Initialize();
        // Going false, true, false covers both changes. A component that switches on but never off
        // again would pass a shorter sequence.
        for (bool holds : {false, true, false}) {
            kind.arrange(*this, holds);
            // Frames pass between the change and the checks, so a service need not finish its
            // change within the call that started it.
            Frames(30);
            EXPECT_EQ(plain->IsSuccess(), holds) << "holds " << holds;
            EXPECT_EQ(reversed->IsSuccess(), !holds) << "holds " << holds;
            // For a kind that announces only one way, the object's state is checked in the middle
            // round alone. In the other two rounds the object may rightly lag behind the
            // condition.
            if (holds || kind.announcesBoth)
                EXPECT_EQ(plainObject->activeSelf(), holds) << "refreshed by its service, holds " << holds;
        }
        // Ends the listening before the next kind changes the world, so an earlier component does
        // not react to later rows.
        plainComponent->Dispose();
    }
}

// The text is the minimum plus one: 3 gives 4 and 9 gives 10. The second case also crosses into
// two digits, so the sum must be done on the number. A condition without a counter gives an empty
// text.
TEST_F(ConditionsTest, CountersExplainAnUnmetConditionWithTheNextValue) {
    BattlesCountCondition battles;
    battles._minValue = 3;
    CompletedLevelsCondition levels;
    levels._minValue = 9;
    EXPECT_EQ(battles.FailTextValue(), "4");
    EXPECT_EQ(levels.FailTextValue(), "10");
    EXPECT_EQ(AdsDisabledCondition().FailTextValue(), "");
}

TEST_F(ConditionsTest, AListStopsAtItsFirstFailureAndNamesIt) {
    auto first = std::make_shared<CountingCondition>();
    auto second = std::make_shared<CountingCondition>();
    second->answer = false;
    auto third = std::make_shared<CountingCondition>();
    // The null entry stands before the failing one, so evaluation has to skip it to reach the
    // failure: the first holds, null is passed over, the second fails, and the third is never
    // asked.
    CommonConditions list{first, nullptr, second, third};
    CommonConditionBase* fail = nullptr;
    EXPECT_FALSE(CommonConditionsUtils::IsConditionsSuccess(list, fail));
    EXPECT_EQ(fail, second.get());
    EXPECT_EQ(third->asked, 0) << "evaluation stops at the failure";
    // The out parameter still points to the second condition from the call above. An empty list
    // counts as success and must also clear it.
    EXPECT_TRUE(CommonConditionsUtils::IsConditionsSuccess({}, fail));
    EXPECT_EQ(fail, nullptr);
    CountingCondition* found = nullptr;
    // Three entries have this type, and the one earliest in the list is returned.
    EXPECT_TRUE(CommonConditionsUtils::TryGetCondition(list, found));
    EXPECT_EQ(found, first.get());
    BattlesCountCondition* none = nullptr;
    // With no match the search runs through the whole list, the null entry included.
    EXPECT_FALSE(CommonConditionsUtils::TryGetCondition(list, none));
}

// The no-ads answer comes from the save data itself, so it can be asked while the ad manager is
// still being made.
TEST_F(ConditionsTest, TheAdsConditionReadsTheSavedStateWithoutTheManager) {
    AdvertisementManagerSaveData::IsAdsDisabled = true;
    // Shows that the fixture has not already made the manager. Without this, the same check after
    // the question would prove nothing about the condition.
    ASSERT_FALSE(AdvertisementManager::HasInstance());
    EXPECT_TRUE(AdsDisabledCondition().IsSuccessImpl());
    EXPECT_FALSE(AdvertisementManager::HasInstance());
}

TEST_F(ConditionsTest, AComponentLeavesItsServicesWhenDisposedAndSwitchesItsSwitcherInstead) {
    auto* go = engine::GameObject::Create("Gated");
    auto* component = go->AddComponent<CommonConditionUiComponent>();
    auto condition = std::make_shared<BattlesCountCondition>();
    condition->_minValue = 1;
    component->_conditions = {condition};
    // Showing evaluates at once: 0 battles against a minimum of 1 switches the object off. The
    // component must go on listening while its object is inactive, or nothing could switch it on
    // again.
    component->Show();
    EXPECT_FALSE(go->activeSelf());
    Stats::BattlesCount.SetValue(1);
    StatisticsManager::Instance()->OnConditionRefresh.Invoke();
    EXPECT_TRUE(go->activeSelf());
    // Hiding ends the subscription but leaves the object active, so the next refresh, now with 0
    // battles, must change nothing.
    component->Hide();
    Stats::BattlesCount.SetValue(0);
    StatisticsManager::Instance()->OnConditionRefresh.Invoke();
    EXPECT_TRUE(go->activeSelf()) << "no longer listening";
    component->Show();
    component->Show();
    EXPECT_EQ(StatisticsManager::Instance()->OnConditionRefresh.Count(), 1) << "a second show does not listen twice";
    // Destroyed while still subscribed and without a Hide, so the next Invoke meets a listener
    // whose owner is gone.
    engine::DestroyImmediate(go);
    StatisticsManager::Instance()->OnConditionRefresh.Invoke();
    EXPECT_EQ(StatisticsManager::Instance()->OnConditionRefresh.Count(), 0) << "a destroyed component is dropped by its services";
}

// A set of records with the visibility expected when all of them must hold and when one is enough.
struct Thresholds {
    std::vector<ConditionUiElement::ConditionInfo> records;
    bool shownAnd;
    bool shownOr;
};

// Test names show the case, not the bytes of the record.
void PrintTo(const Thresholds& c, std::ostream* out) {
    if (c.records.empty()) *out << "NoRecords";
    for (const auto& r : c.records) *out << r.Type << r.TargetValue << "_";
}

// Builds on the conditions fixture for its reset counters and adds the table as a parameter.
class ConditionUiElementTest : public ConditionsTest, public ::testing::WithParamInterface<Thresholds> {};

TEST_P(ConditionUiElementTest, ShowsByCounterThresholds) {
    // The cases are written for these values. Battles stands at 3, and a WinsCount record is met
    // by the 2 completed levels, so a pair of 5 battles and 2 wins fails as AND and passes as OR.
    Stats::BattlesCount.SetValue(3);
    Stats::CompletedLevelsCount.SetValue(2);
    auto* go = engine::GameObject::Create("Element");
    auto* element = go->AddComponent<ConditionUiElement>();
    element->currentConditions = GetParam().records;
    element->Show();
    EXPECT_EQ(go->activeSelf(), GetParam().shownAnd) << "AND";
    element->useOr = true;
    // The AND half may have left the object off. Switching it on again means that an inactive
    // object in the second half is the work of the second Show.
    go->SetActive(true);
    element->Show();
    EXPECT_EQ(go->activeSelf(), GetParam().shownOr) << "OR";
}

// None records are skipped whatever their target, so a list with nothing else acts like an empty
// one: true for AND, false for OR. Coins is not skipped; it misses a target of 0 but meets -1 in
// both modes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionUiElementTest,
    ::testing::Values(Thresholds{{{"BattlesCount", 5}, {"WinsCount", 2}}, false, true},
                      Thresholds{{{"BattlesCount", 3}, {"WinsCount", 2}, {"None", 99}}, true, true},
                      Thresholds{{{"None", 99}}, true, false},
                      Thresholds{{}, true, false},
                      Thresholds{{{"Coins", 0}}, false, false},
                      Thresholds{{{"Coins", -1}}, true, true}));

} // namespace
