// Transition popups through the screens manager: when each kind counts as shown (after its
// sequence, at its animation's bus key, or at once when nothing will report the cover), the
// order of the show and full callbacks against the Transition block, auto-hide, and a popup
// shown without its record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/EventKeys.h"
#include "core/events/EventsManager.h"
#include "platform/assets/HierarchyReader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "ui/WidgetsFixture.h"
#include "ui/screens/ScreensManager.h"
#include "ui/transitions/AnimationTransitionPopup.h"
#include "ui/transitions/DynamicTransitionPopup.h"

using namespace qv;

namespace {

// Picks which JSON PopupJson writes and what the tests then wait for. The two kinds that carry a
// sequence or an animator have something that can report the cover later. The two bare kinds have
// nothing to wait for, so they are expected to be covered inside the show call even when it asks
// for animation.
enum class Kind { DynamicWithSequence, DynamicBare, AnimationWithAnimator, AnimationBare };

// Gives the text for the trace of a failing case. The switch has no default, so a compiler can
// warn when a new kind is left out, and the return after it covers a value outside the
// enumerators.
const char* Name(Kind kind) {
    switch (kind) {
    case Kind::DynamicWithSequence: return "dynamic with sequence";
    case Kind::DynamicBare: return "dynamic without sequence";
    case Kind::AnimationWithAnimator: return "animation with an active animator";
    case Kind::AnimationBare: return "animation without animators";
    }
    return "";
}

// The popup as a template file would carry it: a canvas, a canvas group the fade works on, and
// either a show sequence or an animator.
std::string PopupJson(Kind kind) {
    // The kind settles the popup's type name here; the branches below add what reports the cover.
    // The popup has id 4 and points at the canvas with id 2.
    const bool dynamic = kind == Kind::DynamicWithSequence || kind == Kind::DynamicBare;
    std::string popup = std::string(R"({"type": ")") + (dynamic ? "DynamicTransitionPopup" : "AnimationTransitionPopup") +
                        R"(", "id": 4, "screenCanvas": {"ref": 2})";
    std::string extra;
    std::string children = "[]";
    if (kind == Kind::DynamicWithSequence) {
        // The references form a chain: the popup names sequence 6, which names element 7, whose
        // fade lasts 0.25 s. The tests wait 0.3 s to get past that fade, so a longer duration here
        // needs longer waits there.
        popup += R"(, "_showHideAnimation": {"_showAnimation": {"ref": 6}})";
        extra = R"(, {"type": "DynamicUiElementsSequence", "id": 6, "_sequenceInfo": {"ElementInfos": [{"AnimationTween": {"ref": 7}}]}},
                   {"type": "DynamicUiElement", "id": 7, "_animationsSettings": [{"type": "FadeUiTweenSettings", "Duration": 0.25}]})";
    }
    if (kind == Kind::AnimationWithAnimator) {
        // The animator sits on a child object, not beside the popup, and the popup reaches it
        // through id 11. No component is added to the root in this case, so extra stays empty.
        popup += R"(, "animators": [{"ref": 11}])";
        children = R"([{"id": 10, "name": "Cover", "transform": {"type": "RectTransform"}, "components": [{"type": "Animator", "id": 11}]}])";
    }
    popup += "}";
    // The popup and extra are joined inside the components array. That is why extra has to begin
    // with a comma when it is set and can be empty otherwise.
    return R"({"id": 1, "name": "Transition", "transform": {"type": "RectTransform"},
              "components": [{"type": "Canvas", "id": 2, "overrideSorting": true, "sortingOrder": 50},
                             {"type": "CanvasGroup", "id": 3}, )" +
           popup + extra + R"(], "children": )" + children + "}";
}

class TransitionPopupTest : public qvtest::WidgetsFixture {
protected:
    // The base fixture is set up first, since the manager and MakeRect are used right after it. A
    // missing manager is a fatal failure, which makes the test body be skipped instead of running
    // on a null pointer.
    void SetUp() override {
        WidgetsFixture::SetUp();
        manager = ScreensManager::Instance();
        ASSERT_NE(manager, nullptr);
        screens = MakeRect("Screens");
    }

    // Builds a popup from JSON and returns it hidden and ready to be shown. The popup refers to
    // components listed after it, such as 6 and 7, so fields are read once the objects have been
    // created, and the root is awakened after that.
    CommonTransitionPopupBase* Make(Kind kind) {
        engine::ReadContext context("Transition.prefab.json");
        engine::HierarchyBuild build;
        engine::HierarchyReader reader(scene, context);
        const nlohmann::json json = nlohmann::json::parse(PopupJson(kind));
        engine::GameObject* root = reader.CreateObject(json, "");
        EXPECT_NE(root, nullptr);
        reader.ReadFields();
        build.CommitAsleep();
        root->Awaken();
        // A mistake in the JSON text shows up here with its message, not later as a puzzling popup
        // failure.
        EXPECT_EQ(context.ErrorCount(), 0) << context.FirstError();
        root->transform()->SetParent(screens, false);
        auto* popup = root->GetComponent<CommonTransitionPopupBase>();
        popup->Create();
        // Puts the new popup into its hidden state without playing anything, so each test starts
        // its show from there. The call goes straight to the popup and not through the manager.
        auto creation = std::make_shared<ScreenBaseHideInfo>();
        creation->IsCreationHide = true;
        creation->ShouldHideWithAnimation = false;
        popup->HideScreen(creation);
        return popup;
    }

    // A record whose callbacks write down the moment and whether the Transition block was up.
    std::shared_ptr<CommonTransitionPopupShowInfo> Record(bool withAnimation) {
        auto info = std::make_shared<CommonTransitionPopupShowInfo>();
        info->ShouldShowWithAnimation = withAnimation;
        // The suffix is worked out when the callback runs, so an entry such as "covered blocked"
        // keeps the state of that moment. The lambdas hold the fixture's pointer and must not run
        // after the test has ended.
        info->ShowCallback = [this] { log.push_back(std::string("covered") + (Blocked() ? " blocked" : "")); };
        info->FullCallback = [this] { log.push_back(std::string("full") + (Blocked() ? " blocked" : "")); };
        return info;
    }
    // Looks for the Transition kind within the manager's current block type, so it is this one
    // kind that decides the log suffixes.
    bool Blocked() const { return HasAny(manager->CurrentBlockType(), ScreenBlockType::Transition); }
    static std::shared_ptr<ScreenBaseHideInfo> Hide(bool withAnimation) {
        auto hide = std::make_shared<ScreenBaseHideInfo>();
        hide->ShouldHideWithAnimation = withAnimation;
        return hide;
    }

    ScreensManager* manager = nullptr;
    engine::RectTransform* screens = nullptr;
    // Filled by the callbacks in the order they run. Tests that play several popups clear it
    // before each one, because the fixture lives for the whole test.
    std::vector<std::string> log;
};

TEST_F(TransitionPopupTest, EachKindCountsAsShownWhenItsCoverIsReportedAndLiftsTheBlockAfterItsHide) {
    struct Case {
        Kind kind;
        bool withAnimation;
        // True where the cover is expected before ShowPopupInstance returns. It is false just for
        // the sequence and animator kinds when they are shown with animation.
        bool coveredAtOnce;
    };
    const Case cases[] = {
        {Kind::DynamicWithSequence, true, false}, {Kind::DynamicWithSequence, false, true},
        {Kind::DynamicBare, true, true},          {Kind::DynamicBare, false, true},
        {Kind::AnimationWithAnimator, true, false}, {Kind::AnimationWithAnimator, false, true},
        {Kind::AnimationBare, true, true},        {Kind::AnimationBare, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.withAnimation ? ", animated" : ", without animation"));
        log.clear();
        CommonTransitionPopupBase* popup = Make(c.kind);
        manager->ShowPopupInstance(popup, Record(c.withAnimation), nullptr);
        EXPECT_TRUE(Blocked()) << "the block is taken when the show starts";
        if (c.coveredAtOnce) {
            EXPECT_EQ(log, (std::vector<std::string>{"covered blocked"}));
        } else {
            EXPECT_TRUE(log.empty()) << "not covered before the animation says so";
            EXPECT_FALSE(popup->IsShowed);
            // No real clip plays here: the test sends the key itself, as the animation would at
            // its cover moment. The sequence kind gets time instead, 0.3 s for a fade of 0.25 s.
            if (c.kind == Kind::AnimationWithAnimator) EventsManager::Instance()->Send(AnimationEventKeys::CommonTransitionAnimationShowed);
            else Seconds(0.3);
            EXPECT_EQ(log, (std::vector<std::string>{"covered blocked"}));
            // The key sent again in the same show does not cover twice.
            EventsManager::Instance()->Send(AnimationEventKeys::CommonTransitionAnimationShowed);
            // For the animator kind this was a second report, for the sequence kind a first one
            // that does not concern it. The log must stay at one entry in both cases.
            EXPECT_EQ(log.size(), 1u);
        }
        EXPECT_TRUE(popup->IsShowed);

        manager->HidePopup(popup, Hide(c.withAnimation));
        Seconds(0.3);
        EXPECT_EQ(log, (std::vector<std::string>{"covered blocked", "full blocked"}))
            << "the full callback runs before the block is lifted";
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(popup->IsActive);
        // The frame after Destroy lets the removal take effect before the next case builds its
        // popup under the same parent.
        engine::Destroy(popup->gameObject());
        Frames(1);
    }
    // Checked after the loop, when four animation popups have come and gone, so a single forgotten
    // subscription would leave the count above zero.
    EXPECT_EQ(EventsManager::Instance()->HandlerCount(AnimationEventKeys::CommonTransitionAnimationShowed), 0)
        << "animation popups leave the bus when they hide";
}

// Plays the same popup with each hide type and looks at the block twice: right after HidePopup,
// while the fade still runs, and again once it has ended.
TEST_F(TransitionPopupTest, TheBlockIsLiftedWhenTheHideStartsOrEndsOrNever) {
    struct Case {
        TransitionBlockUiHideType type;
        // With StartHide the block is gone before the full callback runs, so that entry reads
        // "full" without the suffix. The other two types still hold the block at that moment.
        std::vector<std::string> log;
        bool blockedAfter;
    };
    const Case cases[] = {
        {TransitionBlockUiHideType::StartHide, {"covered blocked", "full"}, false},
        {TransitionBlockUiHideType::FinishHide, {"covered blocked", "full blocked"}, false},
        {TransitionBlockUiHideType::None, {"covered blocked", "full blocked"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        log.clear();
        CommonTransitionPopupBase* popup = Make(Kind::DynamicWithSequence);
        popup->_blockUiHideType = c.type;
        manager->ShowPopupInstance(popup, Record(true), nullptr);
        Seconds(0.3);
        manager->HidePopup(popup, Hide(true));
        EXPECT_EQ(Blocked(), c.type != TransitionBlockUiHideType::StartHide) << "while the hide plays";
        Seconds(0.3);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(Blocked(), c.blockedAfter);
        // The None case leaves the block standing, so it is lifted by hand. Without this, a case
        // placed after it would start with the block already up.
        manager->UnBlockUi(ScreenBlockType::Transition);
        engine::Destroy(popup->gameObject());
        Frames(1);
    }
}

TEST_F(TransitionPopupTest, AutoHideClosesAsSoonAsCoveredAndTheWholeTransitionRunsInOrder) {
    // Without animators the cover is reported inside the show, so the whole transition runs there.
    CommonTransitionPopupBase* bare = Make(Kind::AnimationBare);
    // Set between Make and the show, because the cover of this kind is reported inside
    // ShowPopupInstance and auto-hide must be known by then.
    bare->_autoHide = true;
    manager->ShowPopupInstance(bare, Record(true), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"covered blocked", "full blocked"}));
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(bare->IsActive);

    // With a sequence: covered after it, then closed by itself with the hide animation.
    log.clear();
    CommonTransitionPopupBase* animated = Make(Kind::DynamicWithSequence);
    animated->_autoHide = true;
    manager->ShowPopupInstance(animated, Record(true), nullptr);
    // The show takes 0.25 s, so after 0.3 s the popup is covered and its own hide has just begun.
    // The second wait of 0.3 s carries that hide past its end.
    Seconds(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"covered blocked"}));
    EXPECT_TRUE(animated->IsHiding());
    Seconds(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"covered blocked", "full blocked"}));
    EXPECT_FALSE(Blocked());
}

// Neither the show nor the hide gets a record here. The bare kind has nothing to play, so the
// block must be gone as soon as HidePopup returns, with no time passed.
TEST_F(TransitionPopupTest, ShownWithoutItsRecordCallsNothingAndStillLiftsItsBlock) {
    CommonTransitionPopupBase* popup = Make(Kind::DynamicBare);
    manager->ShowPopupInstance(popup, nullptr, nullptr);
    EXPECT_TRUE(popup->IsShowed);
    EXPECT_EQ(popup->CurrentShowInfo(), nullptr);
    EXPECT_TRUE(Blocked());
    manager->HidePopup(popup);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(log.empty());
}

TEST_F(TransitionPopupTest, AShowCallbackThatHidesThePopupAtOnceStillEndsTheTransition) {
    CommonTransitionPopupBase* popup = Make(Kind::DynamicBare);
    auto info = Record(false);
    // Replaces the recording callback with one that hides the popup while ShowPopupInstance is
    // still running. It writes plain "covered" because it does not ask about the block; the full
    // callback is still the one from Record.
    info->ShowCallback = [this, popup] {
        log.push_back("covered");
        manager->HidePopup(popup, Hide(false));
    };
    manager->ShowPopupInstance(popup, info, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"covered", "full blocked"}));
    EXPECT_FALSE(Blocked());
    // The hide is nested in the show, so the popup must not be left in the list of shown popups
    // once the outer call finishes.
    EXPECT_TRUE(manager->ShowedPopups().empty());
}

// Destroys the popup while its 0.25 s show is still playing. Neither callback has run by then and
// neither may run afterwards, yet the block taken at the start must go.
TEST_F(TransitionPopupTest, APopupDestroyedDuringItsTransitionLeavesNoBlock) {
    CommonTransitionPopupBase* popup = Make(Kind::DynamicWithSequence);
    manager->ShowPopupInstance(popup, Record(true), nullptr);
    ASSERT_TRUE(Blocked());
    engine::Destroy(popup->gameObject());
    Frames(1);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(log.empty()) << "a destroyed popup calls nothing back";
}

} // namespace
