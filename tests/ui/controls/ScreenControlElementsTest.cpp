// Screen control elements revealing in chains, and delayed reveals cut short by a hide.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/WidgetsFixture.h"
#include "ui/controls/AnimatedScreenControlElement.h"
#include "ui/controls/DelayedShowUiElement.h"
#include "ui/controls/TweenScaleScreenControlElement.h"

using namespace qv;

namespace {

// Each test builds its own elements and moves time with Seconds. What a player would see is read
// from the CanvasGroup, and the element's own state from IsShowed.
class ScreenControlElementsTest : public qvtest::WidgetsFixture {
protected:
    template <typename E> E* Make(const char* name) {
        auto* rt = MakeRect(name);
        auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* element = rt->gameObject()->AddComponent<E>();
        // DelayedShowUiElement does not derive from the base and gets its group through Setup. A
        // plain if would still have to compile the SetCanvasGroup call for it.
        if constexpr (std::is_base_of_v<ScreenControlElementBase, E>) element->SetCanvasGroup(group);
        return element;
    }
    // Relies on Make having put a CanvasGroup on the same object, as the result is not checked for
    // null.
    static float Alpha(engine::Component* c) { return c->GetComponent<engine::CanvasGroup>()->alpha; }
    static bool Interactable(engine::Component* c) { return c->GetComponent<engine::CanvasGroup>()->interactable; }
};

} // namespace

// The timeline is First at 0.1 s, Lonely at 0.1 + 0.2 = 0.3 s, Scaled at 0.2 + 0.3 = 0.5 s, and
// Last right after Scaled. Each wait below stops between two of these moments.
TEST_F(ScreenControlElementsTest, ElementsRevealInChainsAfterTheLastAwaitedOne) {
    auto* first = Make<AnimatedScreenControlElement>("First");
    // The 5 s extra delay does not count for an element without a wait list. If it did, First
    // would be missing from the check at 0.15 s.
    first->Setup(nullptr, 0.1f, 5.0f, 0, 0);
    auto* scaled = Make<TweenScaleScreenControlElement>("Scaled");
    scaled->Setup(0.2f, 5.0f, 0.5f, 1.0f, 0.3f);
    auto* last = Make<AnimatedScreenControlElement>("Last");
    last->Setup(nullptr, 0, 0.5f, 0, 0);
    // Both awaited elements must have shown before Last may. Its 0.5 s extra delay is skipped
    // because there was something to await.
    last->SetWaitElements({first, scaled});
    // Waits only for an element that cannot show: not awaited, so the extra delay applies.
    auto* skipped = Make<AnimatedScreenControlElement>("Skipped");
    skipped->gameObject()->SetActive(false);
    auto* lonely = Make<AnimatedScreenControlElement>("Lonely");
    lonely->Setup(nullptr, 0.1f, 0.2f, 0, 0);
    lonely->SetWaitElements({skipped});

    std::vector<std::string> shown;
    for (ScreenControlElementBase* e : std::vector<ScreenControlElementBase*>{first, scaled, last, lonely})
        e->OnShown.Subscribe([&shown](ScreenControlElementBase* who) { shown.push_back(who->gameObject()->GetName()); });
    for (ScreenControlElementBase* e : std::vector<ScreenControlElementBase*>{first, scaled, last, lonely}) e->TryShow();
    EXPECT_EQ(last->WaitTargetCount(), 2);
    EXPECT_EQ(Alpha(last), 0.0f);
    EXPECT_FALSE(Interactable(last));
    EXPECT_EQ(Alpha(scaled), 1.0f) << "the scaling element is visible while it grows";
    // The start scale is applied at once, before the 0.2 s delay has run out.
    EXPECT_FLOAT_EQ(scaled->transform()->localScale().y, 0.5f);

    Seconds(0.15);
    EXPECT_EQ(shown, (std::vector<std::string>{"First"}));
    EXPECT_FALSE(last->IsShowed) << "still waits for the scaling element";
    Seconds(0.2);
    EXPECT_EQ(shown, (std::vector<std::string>{"First", "Lonely"})) << "0.1 + 0.2 s: nothing had to be awaited";

    Seconds(0.2);
    EXPECT_FLOAT_EQ(scaled->transform()->localScale().x, 1.0f);
    // Fatal, since the next two lines index the list.
    ASSERT_EQ(shown.size(), 4u) << "the scale tween's end releases the last element at once (its own delay is 0)";
    EXPECT_EQ(shown[2], "Scaled");
    EXPECT_EQ(shown[3], "Last");
    EXPECT_EQ(Alpha(last), 1.0f);
    EXPECT_TRUE(Interactable(last));

    // OnShown subscriptions last one raise: a second reveal reports to nobody.
    shown.clear();
    // Everything is hidden and shown again with no new subscriptions. One second covers the whole
    // 0.5 s chain, so the silence is not a matter of stopping early.
    for (ScreenControlElementBase* e : std::vector<ScreenControlElementBase*>{first, scaled, last, lonely}) e->Hide();
    for (ScreenControlElementBase* e : std::vector<ScreenControlElementBase*>{first, scaled, last, lonely}) e->TryShow();
    Seconds(1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(last->IsShowed);
}

// One element of each kind is hidden while its reveal is still pending, followed by the reverse
// case, a show that interrupts a hide.
TEST_F(ScreenControlElementsTest, HideCancelsEveryPendingReveal) {
    auto* scaled = Make<TweenScaleScreenControlElement>("Scaled");
    scaled->Setup(0.5f, 0, 0.25f, 1.0f, 0.2f);
    auto* waiting = Make<AnimatedScreenControlElement>("Waiting");
    waiting->Setup(nullptr, 0, 0, 0, 0);
    waiting->SetWaitElements({scaled});
    auto* animated = Make<AnimatedScreenControlElement>("Animated");
    animated->Setup(nullptr, 0.5f, 0, 0.1f, 0.2f);
    auto* delayed = Make<DelayedShowUiElement>("Delayed");
    delayed->Setup(delayed->GetComponent<engine::CanvasGroup>(), 0.5f, 0.25f);
    int shownEvents = 0;
    scaled->OnShown.Subscribe([&](ScreenControlElementBase*) { ++shownEvents; });

    scaled->TryShow();
    waiting->TryShow();
    animated->TryShow();
    delayed->Show();
    // 0.2 s is short of the 0.5 s delay that three of the elements have, and the fourth waits for
    // one of them, so nothing has been revealed yet.
    Seconds(0.2);
    scaled->Hide();
    waiting->Hide();
    animated->Hide();
    delayed->Hide();
    // Long enough for any timer or tween that survived the hide to fire and be noticed.
    Seconds(2);

    EXPECT_FLOAT_EQ(scaled->transform()->localScale().x, 0.25f) << "the delayed scale tween never started";
    EXPECT_FALSE(scaled->IsPlaying());
    EXPECT_EQ(shownEvents, 0);
    EXPECT_EQ(Alpha(scaled), 0.0f);
    EXPECT_FALSE(waiting->IsShowed);
    EXPECT_FALSE(animated->IsShowed) << "the pending show was dropped by the hide";
    EXPECT_EQ(Alpha(animated), 0.0f);
    EXPECT_EQ(Alpha(delayed), 0.0f) << "the fade never began";

    // A hide that has not finished yet is cancelled by a new show.
    animated->TryShow();
    // Just past the 0.5 s show delay.
    Seconds(0.6);
    ASSERT_TRUE(animated->IsShowed);
    animated->Hide();
    Seconds(0.2);
    EXPECT_TRUE(animated->IsShowed) << "visible until 0.1 + 0.2 s have passed";
    EXPECT_EQ(Alpha(animated), 1.0f);
    animated->TryShow();
    // Outlasts both the 0.1 s left of the old hide and the new 0.5 s show delay, so a hide that
    // was still alive would have made the element vanish.
    Seconds(1);
    EXPECT_TRUE(animated->IsShowed);
    EXPECT_EQ(Alpha(animated), 1.0f);

    // Destroying a waiting element's awaited element mid-wait leaves it waiting, quietly.
    scaled->TryShow();
    waiting->TryShow();
    engine::Destroy(scaled->gameObject());
    // Scaled would have finished at 0.5 + 0.2 = 0.7 s, so the moment that would have released the
    // waiting element has passed.
    Seconds(1);
    EXPECT_FALSE(waiting->IsShowed);
}

// With the time scale at 0 only real time moves. The fade starts at 0.5 s and ends at 0.75 s, and
// the checks at 0.45 and 0.85 s lie on either side of it.
TEST_F(ScreenControlElementsTest, DelayedRevealFadesOnRealTime) {
    auto* delayed = Make<DelayedShowUiElement>("Delayed");
    engine::CanvasGroup* group = delayed->GetComponent<engine::CanvasGroup>();
    delayed->Setup(group, 0.5f, 0.25f);
    engine::Time::SetTimeScale(0);
    delayed->Show();
    EXPECT_EQ(group->alpha, 0.0f);
    Seconds(0.45);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    Seconds(0.4);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    engine::Time::SetTimeScale(1);

    // Fading out an invisible element first makes it fully visible.
    group->alpha = 0;
    group->interactable = false;
    delayed->HideElement(0.2f, 0.1f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    // The 0.2 and 0.1 s given to HideElement add up to 0.3 s, so the fade-out is over.
    Seconds(0.4);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);

    // Without automatic control the screen's show leaves it alone.
    delayed->Setup(group, 0.1f, 0.1f, false);
    // 0.3 is neither hidden nor shown, so a change in either direction would be noticed.
    group->alpha = 0.3f;
    delayed->Show();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
    // A direct call still works, as only the automatic reaction to Show was turned off.
    delayed->ShowElement();
    Seconds(0.5);
    EXPECT_EQ(group->alpha, 1.0f);
}
