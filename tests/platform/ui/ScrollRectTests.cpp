#include "UiTestSupport.h"

#include "platform/ui/controls/ScrollRect.h"

using namespace engine;

namespace qvtest {

class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeEventSystem();
        Canvas* canvas = MakeCanvas();
        // A 200x200 view over a 200x600 column, top edges aligned.
        Image* view = MakeImage("View", canvas->rectTransform(), {0, 0}, {200, 200});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = MakeRect("Content", view->transform(), {0, 0}, {0, 600});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        Step();
    }
    float Y() const { return content->anchoredPosition().y; }
    // Drags from the view's centre through the given vertical offsets, one frame each.
    void Drag(std::initializer_list<float> offsets, bool release = true) {
        pointers.Press(center);
        Step();
        float last = 0;
        for (float dy : offsets) {
            pointers.Move(center + Vector2(0, dy));
            Step();
            last = dy;
        }
        if (release) {
            pointers.Release(center + Vector2(0, last));
            Step();
        }
    }
    Vector2 center{500, 250};
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, ElasticOvershootStretchesLessThanTheDragAndSpringsBack) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    // Pulling the top of the content down by 150 pixels past its edge.
    Drag({-20, -80, -150}, false);
    const float stretched = Y();
    EXPECT_LT(stretched, -10);
    EXPECT_GT(stretched, -150 + 20);
    pointers.Release(center + Vector2(0, -150));
    Step();
    float previous = Y();
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_GE(Y(), previous - 1e-3f); // heading back up, never further out
        previous = Y();
    }
    Step(60);
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2(0));
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndDeceleratesOverFrames) {
    Drag({0, 12, 24, 36, 48, 60}, false);
    EXPECT_NEAR(Y(), 60 - 12, 1e-3f); // the drag starts once past the threshold, at 12 pixels
    pointers.Release(center + Vector2(0, 60));
    Step();
    const float atRelease = Y();
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 100);
    Step(10);
    EXPECT_GT(Y(), atRelease);
    EXPECT_LT(scroll->velocity().y, v0);
    EXPECT_GT(scroll->velocity().y, 0);
    // It comes to rest inside the content (400 pixels of travel are available).
    Step(300);
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(Y(), 400 + 0.5f);

    // Without inertia it stops where the finger let go.
    scroll->inertia = false;
    scroll->SetVerticalNormalizedPosition(0.5f);
    const float start = Y();
    Drag({0, 12, 24, 36});
    Step(10);
    EXPECT_NEAR(Y(), start + 24, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdgeAndNormalizedPositionMapsTheRange) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({-20, -80, -150});
    EXPECT_NEAR(Y(), 0, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 400, 1e-3f);
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(Y(), 300, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);

    Vector2 reported{-1};
    scroll->onValueChanged.Subscribe([&](Vector2 v) { reported = v; });
    pointers.Scroll(center, {0, 10}); // wheel down moves the content back towards the top
    Step();
    EXPECT_NEAR(Y(), 290, 1e-3f);
    EXPECT_NEAR(reported.y, 1 - 290.f / 400.f, 1e-4f);

    // Content shorter than the view cannot move at all.
    content->SetSizeDelta({0, 100});
    scroll->SetVerticalNormalizedPosition(0.5f);
    Step();
    EXPECT_NEAR(Y(), 0, 1e-3f);
}

} // namespace qvtest
