/*
 * Builds small rect hierarchies on a canvas and compares sizes, positions and corners with
 * hand-computed values. The canvas is 1000x500 from the fixture unless a case changes the screen,
 * and without a scaler one canvas unit is one pixel. Setters on a rect are checked straight away,
 * while screen and layout group changes need Canvas::ForceUpdateCanvases first, because no frame
 * runs here.
 */
#include "UiTestSupport.h"

#include "platform/render/Screen.h"
#include "platform/ui/layout/AspectRatioFitter.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/layout/LayoutRebuilder.h"

using namespace engine;

namespace qvtest {

class RectLayout : public UiFixture {};

// Corner 0 is the lower left and corner 2 the upper right. These two describe the whole rect only
// while it is not rotated.
static void ExpectCorners(RectTransform* rt, Vector2 lowerLeft, Vector2 upperRight) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, lowerLeft.x, 1e-3f);
    EXPECT_NEAR(c[0].y, lowerLeft.y, 1e-3f);
    EXPECT_NEAR(c[2].x, upperRight.x, 1e-3f);
    EXPECT_NEAR(c[2].y, upperRight.y, 1e-3f);
}

TEST_F(RectLayout, AnchoredLayoutFollowsTheReferenceScalerAtTwoScreenSizes) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1000, 500};
    scaler->matchWidthOrHeight = 0; // match width
    auto* root = canvas->rectTransform();

    // A bar stretched along the top, 40 units high, inset 10 units left and right.
    auto* bar = MakeRect("Bar", root, {0, 0}, {0, 0});
    // Both anchors lie on the top edge, so the width is the parent's plus the size delta: 1000 -
    // 20 = 980. The top pivot makes the 40 units hang down from that edge.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-20, 40});
    bar->SetAnchoredPosition({0, 0});
    // A 100x50 button in the lower-right corner, 10 units from each edge.
    auto* corner = MakeRect("Corner", root, {-10, 10}, {100, 50});
    corner->SetAnchors({1, 0}, {1, 0});
    corner->SetPivot({1, 0});
    corner->SetAnchoredPosition({-10, 10});

    struct Case {
        Vector2 screen;
        float scale;
    };
    // Matching width on the second screen gives 2000 / 1000 = 2, so the root is 600 units high
    // instead of 500. The bar then covers x 20 to 1980 and y 1120 to 1200 in pixels.
    for (Case c : {Case{{1000, 500}, 1.f}, Case{{2000, 1200}, 2.f}}) {
        SCOPED_TRACE(c.screen.x);
        Screen::SetResolution(int(c.screen.x), int(c.screen.y));
        Canvas::ForceUpdateCanvases();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        const Rect r = root->rect();
        EXPECT_FLOAT_EQ(r.width, c.screen.x / c.scale);
        EXPECT_FLOAT_EQ(r.height, c.screen.y / c.scale);
        ExpectCorners(bar, {10 * c.scale, c.screen.y - 40 * c.scale}, {c.screen.x - 10 * c.scale, c.screen.y});
        ExpectCorners(corner, {c.screen.x - 110 * c.scale, 10 * c.scale}, {c.screen.x - 10 * c.scale, 60 * c.scale});
    }
}

TEST_F(RectLayout, ScalerMatchModesBlendWidthAndHeight) {
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {800, 600};
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float expected;
    };
    // The width ratio is 1600 / 800 = 2 and the height ratio 600 / 600 = 1. A match of 0.5 blends
    // them geometrically, giving sqrt(2 * 1) and not the average 1.5. Expand takes the smaller
    // ratio, Shrink the larger.
    const Case cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1600, 600}, 2},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {1600, 600}, 1},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1600, 600}, std::sqrt(2.f)},
        {CanvasScaler::ScreenMatchMode::Expand, 0, {1600, 600}, 1},
        {CanvasScaler::ScreenMatchMode::Shrink, 0, {1600, 600}, 2},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {0, 0}, 1}, // no screen yet
    };
    for (const Case& c : cases) {
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen, 96), c.expected, 1e-5f) << c.match << " " << c.screen.x;
    }
    // A zero reference width has no ratio to compute, so the factor falls back to 1.
    s.referenceResolution = {0, 600};
    EXPECT_EQ(s.ComputeScaleFactor({1600, 600}, 96), 1.f);
}

TEST_F(RectLayout, OffsetsSizeDeltaAndRectAgreeAndChangesReachChildren) {
    Canvas* canvas = MakeCanvas();
    auto* panel = MakeRect("Panel", canvas->rectTransform(), {0, 0}, {0, 0});
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetOffsetMin({20, 30});
    panel->SetOffsetMax({-40, -50});
    // Size delta is offsetMax minus offsetMin: -40 - 20 = -60 and -50 - 30 = -80. Added to the
    // 1000x500 parent, that leaves 940x420.
    EXPECT_EQ(panel->sizeDelta(), Vector2(-60, -80));
    EXPECT_EQ(panel->rect().width, 940);
    EXPECT_EQ(panel->rect().height, 420);
    ExpectCorners(panel, {20, 30}, {960, 450});

    auto* child = MakeRect("Child", panel, {0, 0}, {0, 0});
    child->SetAnchors({0.5f, 0}, {1, 1});
    int sizeChanges = 0;
    child->dimensionsChanged.Subscribe([&](RectTransform*) { ++sizeChanges; });
    // The panel shrinks to 1000 - 20 - 140 = 840, and the child, anchored to its right half, to
    // 420. The child must hear of this once, although only its parent was touched.
    panel->SetOffsetMax({-40 - 100, -50});
    EXPECT_EQ(child->rect().width, 420);
    EXPECT_EQ(sizeChanges, 1);
    panel->SetAnchoredPosition(panel->anchoredPosition() + Vector2(5, 0)); // a move, not a resize
    EXPECT_EQ(sizeChanges, 1);
}

TEST_F(RectLayout, ReparentingKeepsWorldPositionAndMovingThroughTheTransformMovesTheAnchor) {
    Canvas* canvas = MakeCanvas();
    auto* a = MakeRect("A", canvas->rectTransform(), {-200, 0}, {100, 100});
    auto* b = MakeRect("B", canvas->rectTransform(), {200, 50}, {100, 100});
    auto* item = MakeRect("Item", a, {10, 20}, {30, 30});
    const Vector3 before = item->position();
    item->SetParent(b, true);
    EXPECT_NEAR(glm::length(item->position() - before), 0, 1e-3f);
    // The two parents are 400 apart in x and 50 in y, so keeping the world position turns the
    // offset (10, 20) into (-390, -30).
    EXPECT_NEAR(item->anchoredPosition().x, 10 - 400, 1e-3f);
    EXPECT_NEAR(item->anchoredPosition().y, 20 - 50, 1e-3f);

    // Parenting without keeping the world pose keeps the anchored layout.
    item->SetParent(a, false);
    EXPECT_NEAR(item->anchoredPosition().x, 10 - 400, 1e-3f);

    item->SetLocalPosition(item->localPosition() + Vector3(7, 0, 0));
    EXPECT_NEAR(item->anchoredPosition().x, 10 - 400 + 7, 1e-3f);
}

TEST_F(RectLayout, SiblingIndexChangesTheOrderOfALayoutGroup) {
    Canvas* canvas = MakeCanvas();
    auto* row = MakeRect("Row", canvas->rectTransform(), {0, 0}, {300, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With expansion and width control off, both children keep their width of 100, and sibling
    // order alone decides which one is on the left.
    group->childForceExpandWidth = false;
    group->childControlWidth = false;
    auto* first = MakeRect("First", row, {0, 0}, {100, 100});
    auto* second = MakeRect("Second", row, {0, 0}, {100, 100});
    Canvas::ForceUpdateCanvases();
    EXPECT_LT(first->position().x, second->position().x);
    second->SetSiblingIndex(0);
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(first->position().x, second->position().x);
}

TEST_F(RectLayout, AspectRatioFitterFollowsItsParent) {
    Canvas* canvas = MakeCanvas();
    auto* frame = MakeRect("Frame", canvas->rectTransform(), {0, 0}, {400, 100});
    auto* pic = MakeRect("Pic", frame, {0, 0}, {10, 10});
    auto* fitter = pic->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->aspectRatio = 2;
    fitter->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
    // The mode and ratio are plain fields, so UpdateRect is called after writing them. Fitting
    // ratio 2 into 400x100 is limited by height, giving 200x100; enveloping is limited by width,
    // giving 400x200.
    fitter->UpdateRect();
    EXPECT_FLOAT_EQ(pic->rect().width, 200);
    EXPECT_FLOAT_EQ(pic->rect().height, 100);
    fitter->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
    fitter->UpdateRect();
    EXPECT_FLOAT_EQ(pic->rect().width, 400);
    EXPECT_FLOAT_EQ(pic->rect().height, 200);
    fitter->aspectMode = AspectRatioFitter::AspectMode::WidthControlsHeight;
    // The parent modes left the anchors stretched, so a delta of -100 means a width of 300. The
    // height follows as 300 / 2 = 150 without a call to UpdateRect.
    pic->SetSizeDelta({300 - 400, 0});
    EXPECT_FLOAT_EQ(pic->rect().height, 150);
}

} // namespace qvtest
