// Dynamic elements, their sequences and the show/hide pair that screens animate with.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/WidgetsFixture.h"
#include "ui/animated/DynamicShowHideUiElementsSequence.h"
#include "ui/animated/DynamicUiElement.h"
#include "ui/animated/DynamicUiElementExt.h"
#include "ui/animated/DynamicUiElementsSequence.h"
#include "ui/tweens/visual/FadeUiTweenSettings.h"
#include "ui/tweens/movement/MoveUiTweenSettings.h"

using namespace qv;

namespace {

// Plays fades and moves on real objects and checks values and callbacks at chosen moments of a
// simulated clock. A settings entry describes one tween, an element plays its entries, a sequence
// plays elements with delays, and a show/hide pair plays one or two sequences. Create or Setup has
// to come before playing; creating a pair also puts the element at its hidden look. Time moves
// only when a test runs frames, so anything checked right after a call happened inside that call.
class DynamicUiSequencesTest : public qvtest::WidgetsFixture {
protected:
    // An element fading its own canvas group from 0 to 1 over `duration` after `delay`.
    DynamicUiElement* FadeElement(const char* name, float duration, float delay = 0,
                                  TweenSequenceType join = TweenSequenceType::Parallel) {
        engine::GameObject* go = MakeRect(name)->gameObject();
        go->AddComponent<engine::CanvasGroup>();
        auto* element = go->AddComponent<DynamicUiElement>();
        auto fade = std::make_shared<FadeUiTweenSettings>();
        fade->Duration = duration;
        fade->Delay = delay;
        // Neither ease may be 0: that value switches a tween off for its direction, as the move
        // entry in a later test shows.
        fade->Ease = 1;
        fade->HideEase = 1;
        fade->SequenceType = join;
        // The settings are held by shared pointer, so a test that keeps its own pointer can change
        // an entry after adding it.
        element->AnimationsSettings().push_back(fade);
        return element;
    }
    static float Alpha(DynamicUiElement* element) { return element->GetComponent<engine::CanvasGroup>()->alpha; }

    // Only fills in the data. The caller still has to create the sequence, either directly or
    // through the pair that uses it.
    DynamicUiElementsSequence* Sequence(const char* name, std::vector<DynamicUiElementInfo> infos, float commonDelay = 0,
                                        float commonHideDelay = 0) {
        auto* sequence = engine::GameObject::Create(name)->AddComponent<DynamicUiElementsSequence>();
        sequence->SequenceInfo().ElementInfos = std::move(infos);
        sequence->SequenceInfo().CommonDelay = commonDelay;
        sequence->SequenceInfo().CommonHideDelay = commonHideDelay;
        return sequence;
    }
};

} // namespace

TEST_F(DynamicUiSequencesTest, ShowAndHideWithDelaysReportOnceEachAtTheirEnd) {
    DynamicUiElement* a = FadeElement("A", 0.2f);
    DynamicUiElement* b = FadeElement("B", 0.2f);
    DynamicUiElementsSequence* show =
        Sequence("Show", {{a, 0, TweenSequenceType::Parallel}, {b, 0.1f, TweenSequenceType::Successively}}, 0.1f, 0.05f);
    DynamicShowHideUiElementsSequence pair;
    pair._showAnimation = show;
    pair.Create();
    ASSERT_TRUE(pair.IsValid());
    EXPECT_FLOAT_EQ(Alpha(a), 0.0f) << "created at its hidden look";

    int shown = 0, hidden = 0;
    pair.Show([&] { ++shown; }, false);
    // Each element waits its own delay plus the common one: A 0.1 + 0.2, then B 0.2 + 0.2,
    // 0.7 s in all.
    Seconds(0.5);
    EXPECT_EQ(shown, 0);
    // At 0.5 s A has been done since 0.3 s, while B, which waits 0.2 s after A's end, is only
    // about to start its fade.
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_LT(Alpha(b), 1.0f);
    // This makes 0.75 s, just past the end at 0.7 s, so the callback must have come by now.
    Seconds(0.25);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(Alpha(b), 1.0f);

    // Hiding plays the same sequence back with the hide delay: 0.05 + 0.2, then 0.15 + 0.2.
    pair.Hide([&] { ++hidden; }, false);
    // The whole hide takes 0.6 s. The check at 0.55 s falls just before its end and the one at
    // 0.65 s just after.
    Seconds(0.55);
    EXPECT_EQ(hidden, 0);
    Seconds(0.1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(Alpha(a), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(b), 0.0f);
    // A further second without any play shows that neither callback is repeated.
    Seconds(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(DynamicUiSequencesTest, JoinedAndAppendedElementsStartWhereTheirDelaysPlaceThem) {
    DynamicUiElement* first = FadeElement("First", 0.5f);
    DynamicUiElement* second = FadeElement("Second", 0.5f);
    DynamicUiElementsSequence* sequence =
        Sequence("Seq", {{first, 0, TweenSequenceType::Parallel}, {second, 0.2f, TweenSequenceType::Successively}}, 0.1f);
    sequence->Create();
    sequence->AnimateShow(nullptr, false);
    Seconds(0.1);
    // One frame moves a fade of 0.5 s by about 0.033, so the tolerance of 0.04 allows for being
    // one frame off.
    EXPECT_NEAR(Alpha(first), 0.0f, 0.04f) << "the first waits the common delay";
    Seconds(0.25);
    // At 0.35 s the first has been fading for 0.25 s of its 0.5 s, which gives 0.5.
    EXPECT_NEAR(Alpha(first), 0.5f, 0.04f);
    // The first ends at 0.6; the second starts 0.3 s later (its own delay plus the common one).
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(first), 1.0f);
    // At 0.85 s the second is still waiting, because it starts at 0.9 s. At 1.15 s, checked below,
    // it is half way.
    EXPECT_NEAR(Alpha(second), 0.0f, 0.04f);
    Seconds(0.3);
    EXPECT_NEAR(Alpha(second), 0.5f, 0.04f);
}

TEST_F(DynamicUiSequencesTest, ElementSetupDurationsAndSwitchedOffTweens) {
    DynamicUiElement* element = FadeElement("E", 0.3f, 0.2f);
    auto move = std::make_shared<AnchoredMoveUiTweenSettings>();
    move->Duration = 0.5f;
    move->Delay = 0.1f;
    move->Ease = 0;
    move->EndValue = {40, 0, 0};
    element->AnimationsSettings().push_back(move);
    element->Setup();
    // The repeated call is deliberate: Setup must replace the tweens or leave them, not add to
    // them, so two settings still give two tweens.
    element->Setup();
    ASSERT_EQ(element->AnimationTweens().size(), 2u);
    // The duration is the plain sum of 1.1 s, not the 0.6 s that the longer of the two parallel
    // entries takes. Code that waits for ShowDuration may therefore wait longer than the animation
    // runs.
    EXPECT_FLOAT_EQ(element->ShowDuration(), 0.3f + 0.2f + 0.5f + 0.1f) << "parallel entries count too";

    // The move's show ease is 0: it never plays on show, but forcing still sets it.
    element->StartAnimation(AnimationTargetValueType::Start, AnimationTargetValueType::Target);
    Seconds(1);
    EXPECT_FLOAT_EQ(Alpha(element), 1.0f);
    EXPECT_FLOAT_EQ(element->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f);
    element->ForceSetTargetValue(AnimationTargetValueType::Target);
    EXPECT_FLOAT_EQ(element->GetComponent<engine::RectTransform>()->anchoredPosition().x, 40.0f);

    // Entries that do not reset on start keep their value when forced.
    element->AnimationsSettings()[0]->IsResetOnStart = false;
    element->ForceSetTargetValue(AnimationTargetValueType::Start);
    // The fade is the entry at index 0. Forcing the start value would otherwise set the alpha back
    // to 0.
    EXPECT_FLOAT_EQ(Alpha(element), 1.0f);
}

TEST_F(DynamicUiSequencesTest, ANewPlayDropsTheCompletionSubscribersOfTheOldOne) {
    DynamicUiElement* element = FadeElement("E", 0.2f);
    element->Setup();
    int first = 0, second = 0, callbacks = 0;
    element->Animate(AnimationTargetValueType::Target, [&] { ++callbacks; });
    // Subscribing comes after Animate because starting a play clears the subscribers. In the other
    // order this one would be dropped before it could count anything.
    element->OnSequenceCompleteEvent.Subscribe([&](DynamicUiElement*) { ++first; });
    element->Animate(AnimationTargetValueType::Target, nullptr);
    element->OnSequenceCompleteEvent.Subscribe([&](DynamicUiElement*) { ++second; });
    EXPECT_TRUE(element->IsRunning());
    Seconds(0.3);
    EXPECT_EQ(first, 0);
    // The callback passed to the first play goes the same way as its subscriber: an interrupted
    // play reports nothing.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(element->IsRunning());
    // One-shot: the next play finds no subscriber.
    element->Animate(AnimationTargetValueType::Start, nullptr);
    Seconds(0.3);
    EXPECT_EQ(second, 1);
}

TEST_F(DynamicUiSequencesTest, ForcedShowsAndInertPairsCallBackAtOnce) {
    DynamicUiElement* element = FadeElement("E", 0.2f);
    DynamicUiElementsSequence* sequence = Sequence("Seq", {{element, 0, TweenSequenceType::Parallel}});
    sequence->Create();
    int calls = 0;
    // A forced show sets the final look, runs the callback before it returns and hands back an
    // inactive tween, so there is nothing left to wait for.
    EXPECT_FALSE(sequence->AnimateShow([&] { ++calls; }, true).IsActive());
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(Alpha(element), 1.0f);

    // With no sequence assigned, the pair still answers Show and Hide with their callbacks,
    // raising the count from 1 to 3. Code that continues in the callback is thus not left waiting.
    DynamicShowHideUiElementsSequence inert;
    inert.Create();
    EXPECT_FALSE(inert.IsValid());
    EXPECT_FALSE(inert.Show([&] { ++calls; }, false).IsActive());
    EXPECT_FALSE(inert.Hide([&] { ++calls; }, false).IsActive());
    EXPECT_EQ(calls, 3);
    inert.ForceShow();
    inert.ForceHide();
    inert.Close();

    DynamicShowHideUiElementsSequence noAnimatedHide;
    noAnimatedHide._showAnimation = sequence;
    noAnimatedHide._shouldAnimateHide = false;
    noAnimatedHide.Create();
    // Creating the pair put the element at its hidden look. It is set to the shown look again so
    // that the last check can tell an untouched element from one that was hidden.
    sequence->ForceSetTargetValue(AnimationTargetValueType::Target);
    EXPECT_FALSE(noAnimatedHide.Hide([&] { ++calls; }, false).IsActive());
    EXPECT_EQ(calls, 4);
    EXPECT_FLOAT_EQ(Alpha(element), 1.0f) << "hiding without animation leaves the look alone";
}

TEST_F(DynamicUiSequencesTest, SeparateHideSequencePlaysAsAShowAndShowResetsIt) {
    DynamicUiElement* panel = FadeElement("Panel", 0.2f);
    DynamicUiElement* curtain = FadeElement("Curtain", 0.2f);
    DynamicShowHideUiElementsSequence pair;
    pair._showAnimation = Sequence("Show", {{panel, 0, TweenSequenceType::Parallel}});
    pair._hideAnimation = Sequence("Hide", {{curtain, 0, TweenSequenceType::Parallel}});
    pair.Create();
    ASSERT_TRUE(pair.HasHideAnimation());

    int hidden = 0;
    pair.Hide([&] { ++hidden; }, false);
    // The panel was at 0 after Create. Checked before any frame has run, it is already at 1, so
    // Hide sets this look at once and does not animate it.
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f) << "the show sequence is put at its shown look";
    Seconds(0.3);
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(Alpha(curtain), 1.0f) << "the hide sequence ends at its target values";

    pair.Show(nullptr, false);
    // The reset also happens inside the call, before the show has played a frame. The null
    // callback is accepted.
    EXPECT_FLOAT_EQ(Alpha(curtain), 0.0f) << "a show first resets the hide sequence";

    // The instant hidden look is what a forced hide leaves.
    pair.ForceHide();
    // With its own hide sequence, a hidden pair does not mean alpha 0. The show sequence rests at
    // its shown look and the hide sequence at its end, so both read 1.
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(curtain), 1.0f);
    pair.ForceShow();
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
}

TEST_F(DynamicUiSequencesTest, EndlessShowStillReportsTheShowOnce) {
    DynamicUiElement* pulse = FadeElement("Pulse", 0.2f);
    DynamicUiElementsSequence* sequence = Sequence("Loop", {{pulse, 0, TweenSequenceType::Parallel}});
    // A count of -1 loops without end, so the sequence as a whole never completes. The report has
    // to come from the end of the first round, at 0.2 s.
    sequence->SetShowLoopsCount(-1);
    DynamicShowHideUiElementsSequence pair;
    pair._showAnimation = sequence;
    pair.Create();
    int shown = 0;
    pair.Show([&] { ++shown; }, false);
    Seconds(0.25);
    EXPECT_EQ(shown, 1);
    // Several more rounds pass in this second, and none of them may report again.
    Seconds(1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(sequence->IsRunning()) << "it keeps looping";
    pair.Close();
    EXPECT_FALSE(sequence->IsRunning());
}

TEST_F(DynamicUiSequencesTest, OffsetExtensionsDoNotDriftAcrossPlays) {
    engine::GameObject* go = MakeRect("Flyer")->gameObject();
    auto* element = go->AddComponent<DynamicUiElement>();
    auto move = std::make_shared<AnchoredMoveUiTweenSettings>();
    move->Duration = 0.1f;
    move->Ease = 1;
    move->EndValue = {0, 100, 0};
    element->AnimationsSettings().push_back(move);
    auto offset = std::make_shared<MoveOffsetEndDynamicExt>();
    offset->_offset = {0, 10, 0};
    element->Exts().push_back(offset);
    element->Setup();
    // The extension writes its result back into the shared settings. Adding 10 to the current
    // value at each start would reach 130 after three plays, while working from the remembered
    // base of 100 gives 110 each time.
    for (int i = 0; i < 3; ++i) {
        element->StartAnimation(AnimationTargetValueType::Start, AnimationTargetValueType::Target);
        Seconds(0.2);
    }
    EXPECT_FLOAT_EQ(move->EndValue.y, 110.0f);
    EXPECT_FLOAT_EQ(go->GetComponent<engine::RectTransform>()->anchoredPosition().y, 110.0f);

    // A value written afresh (a fly object setting its end point) becomes the new base.
    move->EndValue = {0, 300, 0};
    element->Animate(AnimationTargetValueType::Target, nullptr);
    // The offset is applied when the play starts, so the new end of 300 + 10 can be read before
    // any frame has run.
    EXPECT_FLOAT_EQ(move->EndValue.y, 310.0f);
}

TEST_F(DynamicUiSequencesTest, AnElementDestroyedMidPlayEndsItsSequenceQuietly) {
    DynamicUiElement* a = FadeElement("A", 0.3f);
    DynamicUiElement* b = FadeElement("B", 0.3f);
    DynamicUiElementsSequence* sequence =
        Sequence("Seq", {{a, 0, TweenSequenceType::Parallel}, {b, 0, TweenSequenceType::Successively}});
    sequence->Create();
    int calls = 0;
    sequence->AnimateShow([&] { ++calls; }, false);
    Seconds(0.1);
    // A is about a third of the way through its 0.3 s fade here, and B has not started, since it
    // waits for A to end.
    engine::Destroy(a->gameObject());
    Seconds(1);
    // The sequence still lists the destroyed element. Closing it and playing it again must both
    // cope with that entry.
    sequence->Close();
    sequence->AnimateShow(nullptr, false);
    Seconds(1);
    // Whether the interrupted show reports is left open, but it must not report twice. The second
    // play passes no callback and cannot add to the count.
    EXPECT_LE(calls, 1);
}
