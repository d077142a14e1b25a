/*
 * Drives the input module with scripted touches and checks where a press ends up when the pressed
 * element hands it on. An element does this by naming another object in a static slot during its
 * pointer-down; the module then presses that object, which may hand the press on again, up to a
 * fixed limit. The last element reached gets the pointer-up and, if the release is over it, the
 * click. Each release is also announced once through a static event, which the elements use to
 * undo their temporary state.
 */
#include <gtest/gtest.h>

#include "platform/engine/basics/Log.h"
#include "ui/input/CustomPointerInputModule.h"
#include "ui/input/InputFixture.h"

using namespace engine;
using qv::CustomPointerInputModule;

namespace {

// Logs its pointer notifications and, on a press, may name another element to take it; an
// element that passes its press on lets raycasts through until the release.
class PressRecorder : public inputtest::PointerLog {
public:
    // When empty, the element keeps its press.
    Ref<GameObject> retarget;
    void OnPointerDown(PointerEventData& data) override {
        // Logged before the hand-over, so the log lists the elements in the order the press
        // visited them.
        PointerLog::OnPointerDown(data);
        GameObject* t = retarget.Get();
        if (!t) return;
        CustomPointerInputModule::OverridePressResult.gameObject = t;
        // An element naming itself keeps its raycasts on and subscribes to nothing, so it can be
        // pressed again and again within one press.
        if (t == gameObject()) return;
        // With this left on, the release would hit this element instead of the one below it, and
        // the one below would get no click.
        GetComponent<Image>()->raycastTarget = false;
        CustomPointerInputModule::OnMouseRelease.Subscribe(this, &PressRecorder::Restore);
    }
    void Restore() {
        // Unsubscribes itself, so each press that is passed on adds one subscription and its
        // release takes it away.
        CustomPointerInputModule::OnMouseRelease.Unsubscribe(this, &PressRecorder::Restore);
        GetComponent<Image>()->raycastTarget = true;
    }
};

class CustomPointerInputModuleTest : public inputtest::InputFixture {
protected:
    // Elements drawn later lie on top; all cover the screen's centre.
    PressRecorder* Element(const char* name) {
        Image* image = MakeImage(name, canvas->rectTransform(), {0, 0}, {200, 200});
        auto* recorder = image->gameObject()->AddComponent<PressRecorder>();
        recorder->log = &log;
        return recorder;
    }
};

TEST_F(CustomPointerInputModuleTest, APressRetargetedThroughNestedElementsEndsOnTheLastOne) {
    struct Case {
        const char* name;
        int hops;
        std::vector<std::string> expected;
    } cases[] = {
        {"no re-target", 0, {"Top.down", "Top.up", "Top.click"}},
        {"one hop", 1, {"Top.down", "Middle.down", "Middle.up", "Middle.click"}},
        {"two hops", 2, {"Top.down", "Middle.down", "Bottom.down", "Bottom.up", "Bottom.click"}},
    };
    // Created from the bottom up, because a later element lies above the earlier ones.
    PressRecorder* bottom = Element("Bottom");
    PressRecorder* middle = Element("Middle");
    PressRecorder* top = Element("Top");
    for (const Case& c : cases) {
        log.clear();
        releases = 0;
        // Both targets are set anew for each case. With two hops, Top names Middle and Middle
        // names Bottom; all three see the press go down, but only Bottom gets the up and the
        // click.
        top->retarget = c.hops >= 1 ? middle->gameObject() : nullptr;
        middle->retarget = c.hops >= 2 ? bottom->gameObject() : nullptr;
        Tap(center, center);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(releases, 1) << c.name << ": one release, one notice";
        // The slot is static, so a value left in it would redirect the next press.
        EXPECT_FALSE(CustomPointerInputModule::OverridePressResult.gameObject) << c.name;
    }
}

TEST_F(CustomPointerInputModuleTest, AnElementThatKeepsRetargetingToItselfStopsAtTheDepthLimit) {
    PressRecorder* loop = Element("Loop");
    loop->retarget = loop->gameObject();
    LogCapture capture;
    Tap(center, center);
    const long downs = std::count(log.begin(), log.end(), "Loop.down");
    // The first press plus one for each permitted re-target.
    EXPECT_EQ(downs, CustomPointerInputModule::MaxPressRetargets + 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "re-targeted"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Loop.click"), 1) << "the press still finishes";
    EXPECT_FALSE(CustomPointerInputModule::OverridePressResult.gameObject);
}

TEST_F(CustomPointerInputModuleTest, ARetargetedPressReleasedAwayFromItsElementGetsUpButNoClick) {
    PressRecorder* bottom = Element("Bottom");
    PressRecorder* top = Element("Top");
    top->retarget = bottom->gameObject();
    // The elements reach 100 to each side of the centre, so a release 400 to the right is outside
    // both.
    Tap(center, center + Vector2(400, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Top.down", "Bottom.down", "Bottom.up"}));
}

TEST_F(CustomPointerInputModuleTest, EveryReleaseOfATouchOrAnyMouseButtonIsAnnouncedOnce) {
    Element("Target");
    Tap(center, center);
    EXPECT_EQ(releases, 1);
    // Two pointers are held at once and let go in separate steps, so each release must raise the
    // count by one: from 1 to 2, then to 3.
    pointers.Press(center, 0);
    pointers.Press(center + Vector2(10, 0), 1);
    Step();
    pointers.Release(center, 0);
    Step();
    EXPECT_EQ(releases, 2);
    pointers.Release(center + Vector2(10, 0), 1);
    Step();
    EXPECT_EQ(releases, 3);
    EXPECT_EQ(module->GetInputMode(), CustomPointerInputModule::InputMode::Mouse);
}

TEST_F(CustomPointerInputModuleTest, AHeldPressReleasedByFocusLossIsAnnouncedToo) {
    Element("Target");
    pointers.Press(center);
    Step();
    // The notice comes during this call, with no release from the pointer and no further step.
    module->OnApplicationFocus(false);
    EXPECT_EQ(releases, 1);
    module->OnApplicationFocus(true);
}

} // namespace
