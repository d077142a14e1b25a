// A listener whose press also lands on the element beneath it, through scripted touches on
// the real input module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "ui/input/CustomPointerInputModule.h"
#include "ui/input/InputFixture.h"
#include "ui/input/PenetrationButtonListener.h"

using namespace engine;
using qv::CustomPointerInputModule;
using qv::PenetrationButtonListener;

namespace {

using inputtest::PointerLog;

// Stacks listeners over plain buttons and writes both sides' notifications into one log, so the
// tests can check how the two sequences interleave.
class PenetrationTest : public inputtest::InputFixture {
protected:
    // A toolkit button beneath, logging its pointer notifications and its click.
    Button* Beneath(const char* name) {
        Image* image = MakeImage(name, canvas->rectTransform(), {0, 0}, {200, 200});
        // The log is added before the button, and the expected lists have the element's ".click"
        // ahead of its ".onClick".
        image->gameObject()->AddComponent<PointerLog>()->log = &log;
        auto* button = image->gameObject()->AddComponent<Button>();
        // Copied into a string because the callback keeps the name after this call has returned.
        const std::string n = name;
        button->onClick.Subscribe([this, n] { log.push_back(n + ".onClick"); });
        return button;
    }
    // The size can be changed so that a listener may reach beyond the element beneath it.
    PenetrationButtonListener* Listener(const char* name, Vector2 size = {200, 200}) {
        Image* image = MakeImage(name, canvas->rectTransform(), {0, 0}, size);
        auto* listener = image->gameObject()->AddComponent<PenetrationButtonListener>();
        const std::string n = name;
        listener->EventPointerDown.Subscribe([this, n] { log.push_back(n + ".EventPointerDown"); });
        listener->EventPointerUp.Subscribe([this, n] { log.push_back(n + ".EventPointerUp"); });
        listener->EventPointerClick.Subscribe([this, n] { log.push_back(n + ".EventPointerClick"); });
        return listener;
    }
};

// On the press the listener hears first and then passes it down. On the release the order turns
// round: the button beneath gets its up and click before the listener gets its own.
TEST_F(PenetrationTest, ATouchPressesTheListenerAndTheButtonBeneath) {
    Beneath("Under");
    auto* listener = Listener("Over");
    Tap(center, center);
    EXPECT_EQ(log, (std::vector<std::string>{"Over.EventPointerDown", "Under.down", "Under.up", "Under.click", "Under.onClick",
                                             "Over.EventPointerUp", "Over.EventPointerClick"}));
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(listener->GetGraphics()->raycastTarget) << "hits land on it again after the release";
    EXPECT_FALSE(listener->IsProcessPenetration());

    // The next touch starts over the same way.
    log.clear();
    Tap(center, center);
    // The same seven entries as the first touch, so no subscription was left over or doubled.
    EXPECT_EQ(log.size(), 7u);
    EXPECT_EQ(releases, 2);
}

// With no element to pass the press to, the listener behaves like an ordinary button, and its
// raycasts are on again afterwards.
TEST_F(PenetrationTest, WithNothingBeneathThePressStaysOnTheListener) {
    auto* listener = Listener("Alone");
    Tap(center, center);
    EXPECT_EQ(log, (std::vector<std::string>{"Alone.EventPointerDown", "Alone.EventPointerUp", "Alone.EventPointerClick"}));
    EXPECT_TRUE(listener->GetGraphics()->raycastTarget);
}

TEST_F(PenetrationTest, ReleasedAwayNeitherTheButtonBeneathNorTheListenerClicks) {
    Beneath("Under");
    Listener("Over");
    // Both are 200 wide, so 400 to the right is outside each: the ups arrive, the clicks do not.
    Tap(center, center + Vector2(400, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Over.EventPointerDown", "Under.down", "Under.up", "Over.EventPointerUp"}));
}

TEST_F(PenetrationTest, ReleasedOverTheListenerButOffTheElementBeneathOnlyTheListenerClicks) {
    // Small covers -80 to -40 across, measured from the centre, and Wide covers -200 to 200. The
    // press at -60 hits both, while the release at 100 is over Wide alone, so each decides its
    // click by its own area.
    MakeImage("Small", canvas->rectTransform(), {-60, 0}, {40, 40})->gameObject()->AddComponent<PointerLog>()->log = &log;
    Listener("Wide", {400, 200});
    Tap(center + Vector2(-60, 0), center + Vector2(100, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Wide.EventPointerDown", "Small.down", "Small.up", "Wide.EventPointerUp",
                                             "Wide.EventPointerClick"}));
}

// Each listener passes the press one level down until something other than a listener takes it. On
// the release that element finishes first, then the listeners in the order they were pressed,
// Upper before Lower.
TEST_F(PenetrationTest, TwoStackedListenersPassThePressToTheFirstElementBelowBoth) {
    Beneath("Under");
    Listener("Lower");
    Listener("Upper");
    Tap(center, center);
    EXPECT_EQ(log, (std::vector<std::string>{"Upper.EventPointerDown", "Lower.EventPointerDown", "Under.down", "Under.up",
                                             "Under.click", "Under.onClick", "Upper.EventPointerUp", "Upper.EventPointerClick",
                                             "Lower.EventPointerUp", "Lower.EventPointerClick"}));
    // Two hand-overs still make a single touch, hence one notice.
    EXPECT_EQ(releases, 1);
}

TEST_F(PenetrationTest, DisabledWhilePressedItTakesHitsAgainAndTheReleaseStillEndsThePress) {
    Beneath("Under");
    auto* listener = Listener("Over");
    pointers.Press(center);
    Step();
    // While the press is passed on, the listener lets raycasts through.
    EXPECT_FALSE(listener->GetGraphics()->raycastTarget);
    listener->SetEnabled(false);
    // Disabling gives the raycasts back at once, without waiting for the release; otherwise a
    // listener disabled in mid-press could stay impossible to hit.
    EXPECT_TRUE(listener->GetGraphics()->raycastTarget);
    pointers.Release(center);
    Step();
    // The element beneath gets its pointer-up; the listener, being disabled, hears nothing,
    // but its pending release still runs and leaves it idle.
    EXPECT_EQ(log.back(), "Under.up");
    EXPECT_FALSE(listener->IsProcessPenetration());
    listener->SetEnabled(true);
    log.clear();
    Tap(center, center);
    EXPECT_EQ(log.size(), 7u) << "works as before once enabled again";
}

// The release must still reach the button when the listener that passed the press on is already
// gone.
TEST_F(PenetrationTest, DestroyedWhilePressedTheReleaseGoesOnWithoutIt) {
    Beneath("Under");
    auto* listener = Listener("Over");
    pointers.Press(center);
    Step();
    Destroy(listener->gameObject());
    // Released with no step after the destruction, so both are handled in the same one.
    pointers.Release(center);
    Step();
    // The button's click is the last entry, so the destroyed listener added nothing after it.
    EXPECT_EQ(log.back(), "Under.onClick");
    EXPECT_EQ(releases, 1);
}

} // namespace
