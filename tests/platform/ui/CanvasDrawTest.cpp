// What the render server hands its driver for the UI: per canvas, screen-pixel triangles in
// draw order and batches with textures, clip rectangles and stencil states.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/HeadlessRenderDriver.h"
#include "platform/render/RenderServer.h"
#include "platform/render/assets/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Mask.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Builds small UI scenes, runs a frame and compares what the headless driver received with boxes,
// colours and states worked out by hand. The tests take their canvases from Drawn, which runs the
// frame itself, so a scene is changed first and Drawn called afterwards. Where geometry matters,
// Extent folds a batch's vertices into a box and SameRect compares it with the expected one.
// Expected positions rest on a 1000 x 500 screen, where an element at {0, 0} under the canvas is
// centred at (500, 250).
class CanvasDrawTest : public qvtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RenderServer::Get(); // the executable starts it with the other servers
    }
    // Returns a reference into the driver's last frame, not a copy, so a result kept across
    // another call need not still describe the earlier frame.
    const std::vector<UiCanvasDraw>& Drawn() {
        Frames(1);
        return RenderServer::Get().DriverAs<HeadlessRenderDriver>()->lastFrame().canvases;
    }
    // The screen box of a batch's vertices.
    static Rect Extent(const UiCanvasDraw& canvas, const UiBatch& batch) {
        // The bounds start inverted so that the first vertex sets both corners. A batch without
        // indices leaves them that way and gives a width and height of about -2e9, which matches
        // no expected box.
        Vector2 lo(1e9f), hi(-1e9f);
        for (int i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
            // A batch's range counts into the canvas's index list, and those indices point into
            // the one vertex list that the canvas's batches share.
            const Vector2 p = canvas.vertices[canvas.indices[i]].position;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
    // The largest of the four differences decides, so a single side that is off by 0.01 or more
    // fails the comparison.
    const float d = std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.width - b.width), std::fabs(a.height - b.height)});
    if (d < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.width << ", " << b.height << ")";
}

TEST_F(CanvasDrawTest, GraphicsOfACanvasShareOneBatchInScreenPixels) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Panel", canvas->transform(), {0, 0}, {200, 100})->color = {1, 0, 0, 1};
    MakeImage("Bar", canvas->transform(), {0, 100}, {100, 20});
    const auto& drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].batches.size(), 1u);
    // Two plain quads of six indices each.
    EXPECT_EQ(drawn[0].indices.size(), 12u);
    // The panel sits centred on the 1000 x 500 screen.
    UiBatch panel;
    // A hand-made batch limits Extent to the first quad. The real batch also holds the bar, whose
    // top at y = 360 would stretch the box to a height of 160.
    panel.indexCount = 6;
    EXPECT_TRUE(SameRect(Extent(drawn[0], panel), {400, 200, 200, 100}));
    EXPECT_EQ(drawn[0].vertices[0].color.r, 1.f);
    EXPECT_EQ(RenderServer::Get().DriverAs<HeadlessRenderDriver>()->lastDrawCalls(), 1);
}

TEST_F(CanvasDrawTest, FilledImagesCoverTheirFillAmount) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Fill", canvas->transform(), {0, 0}, {200, 100});
    image->type = Image::Type::Filled;
    // The full rect is x 400 to 600, y 200 to 300. Horizontal from origin 1 grows from the right
    // edge: 0.25 of 200 is 50 pixels, so the box starts at 600 - 50 = 550.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect expected; // screen box of the drawn part
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, {400, 200, 100, 100}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {550, 200, 50, 100}},
        {Image::FillMethod::Vertical, 0, 0.5f, {400, 200, 200, 50}},
        // Radial 360 from the bottom, clockwise: half is the left half.
        {Image::FillMethod::Radial360, 0, 0.5f, {400, 200, 100, 100}},
        {Image::FillMethod::Radial90, 0, 1.f, {400, 200, 200, 100}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const auto& drawn = Drawn();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(SameRect(Extent(drawn[0], drawn[0].batches[0]), c.expected))
            << "method " << static_cast<int>(c.method) << " amount " << c.amount;
    }
    image->fillAmount = 0;
    // The canvas is missing from the list altogether, rather than listed with no batches.
    EXPECT_TRUE(Drawn().empty()) << "nothing filled, nothing drawn";
}

TEST_F(CanvasDrawTest, RectMasksClipAndStencilMasksWrapTheirChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* clipper = MakeRect("Clip", canvas->transform(), {-200, 0}, {100, 100});
    clipper->gameObject()->AddComponent<RectMask2D>();
    // Larger than its parent on every side, so the clip rectangle expected below can only come
    // from the parent.
    MakeImage("Clipped", clipper, {0, 0}, {300, 300});
    Image* maskImage = MakeImage("Mask", canvas->transform(), {200, 0}, {100, 100});
    auto* mask = maskImage->gameObject()->AddComponent<Mask>();
    mask->showMaskGraphic = false;
    MakeImage("Inside", maskImage->transform(), {0, 0}, {300, 300});
    MakeImage("After", canvas->transform(), {0, 200}, {10, 10});
    const auto& drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    const auto& b = drawn[0].batches;
    // In order: the clipped image, the mask's shape, the masked child, the shape again to undo it,
    // and the last sibling. Neighbours differ in clip or stencil state, so none of them can share
    // a batch.
    ASSERT_EQ(b.size(), 5u);
    EXPECT_TRUE(b[0].clip);
    // The clipper is centred at 500 - 200 = 300 and is 100 wide, so it starts at x = 250.
    EXPECT_TRUE(SameRect(b[0].clipRect, {250, 200, 100, 100}));
    EXPECT_TRUE(b[1].stencilWrite && !b[1].colorWrite && b[1].stencilRef == 0) << "the mask's shape, hidden";
    EXPECT_TRUE(!b[2].stencilWrite && !b[2].stencilPop && b[2].stencilRef == 1 && !b[2].clip) << "the masked child";
    EXPECT_TRUE(b[3].stencilPop && b[3].stencilRef == 1) << "the shape taken out again";
    EXPECT_TRUE(!b[4].stencilWrite && b[4].stencilRef == 0) << "a later sibling is not masked";
}

TEST_F(CanvasDrawTest, CanvasGroupAlphaAndCanvasOrder) {
    // Made before the bottom canvas, so the order checked below has to come from the sorting order
    // and not from creation.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", -1);
    MakeImage("A", top->transform(), {0, 0}, {10, 10});
    auto* faded = MakeImage("B", bottom->transform(), {0, 0}, {10, 10});
    faded->color = {1, 1, 1, 0.8f};
    bottom->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Copied, unlike in the other tests, so these canvases stay as they were whatever later frames
    // draw.
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].sortingOrder, -1);
    EXPECT_EQ(drawn[0].canvas, bottom->handle());
    EXPECT_EQ(drawn[1].sortingOrder, 5);
    // The image's own alpha times its group's: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(drawn[0].vertices[0].color.a, 0.4f, 1e-5f);
    // A fully faded group draws nothing, and neither does a disabled graphic.
    bottom->gameObject()->GetComponent<CanvasGroup>()->alpha = 0;
    // This is the top canvas's only graphic, so with the bottom group at zero neither canvas has
    // anything left to draw.
    top->transform()->Find("A")->gameObject()->GetComponent<Image>()->SetEnabled(false);
    EXPECT_TRUE(Drawn().empty());
}

// Each element keeps the groups above it between frames: what is drawn and what may be pressed
// still follow groups made and destroyed, elements moved, and the groups' own fields.
TEST_F(CanvasDrawTest, KeptCanvasGroupsFollowTheHierarchyAndTheGroupsLifetimes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {200, 200});
    RectTransform* other = MakeRect("Other", canvas->transform(), {0, 0}, {200, 200});
    Image* image = MakeImage("Image", panel, {0, 0}, {10, 10});
    // Without a graphic of its own: a button's transitions would tint the image.
    auto* button = MakeRect("Button", image->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<Button>();
    // Runs a frame on each call and reads the first vertex. -1 stands for nothing drawn, which
    // keeps that case apart from a real alpha.
    const auto alpha = [&] {
        const auto& drawn = Drawn();
        return drawn.empty() || drawn[0].vertices.empty() ? -1.f : drawn[0].vertices[0].color.a;
    };
    // Asked before there is any group, so an element that kept this first answer would fail the
    // checks after the group is added.
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    EXPECT_TRUE(button->IsInteractable());

    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    group->interactable = false;
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    EXPECT_FALSE(button->IsInteractable());
    group->alpha = 0.25f; // read each frame, not kept
    EXPECT_FLOAT_EQ(alpha(), 0.25f);

    image->transform()->SetParent(other, false);
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "moved out from under the group";
    EXPECT_TRUE(button->IsInteractable());
    image->transform()->SetParent(panel, false);
    EXPECT_FLOAT_EQ(alpha(), 0.25f);

    // Moved under a new object where a destroyed one was: the groups are looked up again.
    image->transform()->SetParent(canvas->transform(), false);
    DestroyImmediate(other->gameObject());
    RectTransform* fresh = MakeRect("Fresh", canvas->transform(), {0, 0}, {200, 200});
    // 0.5 differs from the panel group's 0.25 and from the 1 of no group, so the alpha checked
    // below shows which group was found.
    fresh->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    image->transform()->SetParent(fresh, false);
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    image->transform()->SetParent(panel, false);

    // Only the component goes; the panel stays as the image's parent, so the hierarchy does not
    // change and the lookup must notice the group's end by itself.
    DestroyImmediate(group);
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "a destroyed group no longer counts";
    EXPECT_TRUE(button->IsInteractable());
    // A group on the element itself counts too, not just those above it.
    auto* own = image->gameObject()->AddComponent<CanvasGroup>();
    own->alpha = 0.5f;
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    // A disabled group counts as absent, so the alpha returns to 1 although its field still says
    // 0.5.
    own->SetEnabled(false);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
}

TEST_F(CanvasDrawTest, TextDrawsAQuadPerVisibleGlyphFromTheFontAtlas) {
    Canvas* canvas = MakeCanvas();
    auto* text = MakeRect("Label", canvas->transform(), {0, 0}, {400, 60})->gameObject()->AddComponent<Text>();
    text->fontSize = 24;
    text->SetText("Hi there");
    const auto& drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].batches.size(), 1u);
    EXPECT_TRUE(drawn[0].batches[0].alphaTexture);
    EXPECT_EQ(drawn[0].batches[0].texture, text->mainTexture()->handle());
    // "Hi there" has eight characters, seven of them visible, at six indices a quad: 42.
    EXPECT_EQ(drawn[0].indices.size(), 7u * 6u) << "the space has no quad";
    // The glyphs sit inside the label's rect.
    const Rect box = Extent(drawn[0], drawn[0].batches[0]);
    // The 400 x 60 label is centred at (500, 250), which gives x 300 to 700 and y 220 to 280. Only
    // containment is checked, as the exact box depends on the font.
    EXPECT_GE(box.x, 300.f);
    EXPECT_LE(box.xMax(), 700.f);
    EXPECT_GE(box.y, 220.f);
    EXPECT_LE(box.yMax(), 280.f);
}

} // namespace
