// Shadow and outline effects: copies of a graphic's triangles drawn behind it, as the render
// server hands them to its driver.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/HeadlessRenderDriver.h"
#include "platform/render/RenderServer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Runs a frame with one canvas and reads back the geometry the headless driver received. Quads are
// compared in draw order, so the first ones are the furthest back.
class MeshEffectTest : public qvtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RenderServer::Get();
        canvas = MakeCanvas();
    }
    // Runs a frame first, so changes made before the call are included. The reference points into
    // the driver's last frame; read what you need from it before running another.
    const UiCanvasDraw& DrawnCanvas() {
        Frames(1);
        const auto& canvases = RenderServer::Get().DriverAs<HeadlessRenderDriver>()->lastFrame().canvases;
        EXPECT_EQ(canvases.size(), 1u);
        // Static, so the returned reference stays valid when no canvas was drawn. The check above
        // has then already failed, and the caller sees zero quads instead of reading past an empty
        // list.
        static const UiCanvasDraw none;
        return canvases.empty() ? none : canvases[0];
    }
    // The lower-left corner of each quad (six indices) in draw order.
    static std::vector<Vector2> QuadCorners(const UiCanvasDraw& draw) {
        std::vector<Vector2> corners;
        // An empty draw gives no corners, and a tail of fewer than six indices is skipped.
        for (std::size_t q = 0; q + 6 <= draw.indices.size(); q += 6) {
            Vector2 lo(1e9f);
            // Takes the minimum of x and y separately, starting from a value beyond any vertex
            // here. A quad from (450, 225) to (550, 275) gives (450, 225) whatever its vertex
            // order.
            for (std::size_t i = q; i < q + 6; ++i) lo = glm::min(lo, draw.vertices[draw.indices[i]].position);
            corners.push_back(lo);
        }
        return corners;
    }
    // Reads the first vertex only, which is enough for quads of one colour. The quad index must be
    // within the draw.
    static Color QuadColor(const UiCanvasDraw& draw, std::size_t quad) { return draw.vertices[draw.indices[quad * 6]].color; }

    Canvas* canvas = nullptr;
};

::testing::AssertionResult Near(Vector2 a, Vector2 b) {
    // A coordinate that is not a number fails both comparisons and so counts as different, which
    // matters for the case with such a distance below.
    if (std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// The cases cover a single copy, the four copies of an outline, and two distances that cannot be
// used as given: a component that is no number counts as 0 while the other is kept, and each
// component is held to 600 either way.
TEST_F(MeshEffectTest, CopiesSitBehindTheGraphicAtTheirOffsets) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        bool outline;
        Vector2 distance;
        std::vector<Vector2> offsets; // of the copies, in draw order, in screen pixels
    } cases[] = {
        {"shadow", false, {5, -3}, {{5, -3}}},
        {"outline", true, {2, 4}, {{2, 4}, {2, -4}, {-2, 4}, {-2, -4}}},
        {"a distance that is no number draws the copy under the graphic", false, {nan, 3}, {{0, 3}}},
        {"a huge distance is held to the largest one", false, {1e9f, -1e9f}, {{600, -600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* image = MakeImage("Panel", canvas->transform(), {0, 0}, {100, 50});
        image->color = {0, 1, 0, 1};
        // An Outline is handled through its Shadow base, so the colour and distance are set the
        // same way for both effects.
        Shadow* effect = c.outline ? image->gameObject()->AddComponent<Outline>() : image->gameObject()->AddComponent<Shadow>();
        effect->effectColor = {1, 0, 0, 1};
        effect->effectDistance = c.distance;
        const UiCanvasDraw& draw = DrawnCanvas();
        const auto corners = QuadCorners(draw);
        // Stops the test here if the count is wrong, as the checks below index the corners by
        // case. An outline must give four copies and the graphic, five quads in all.
        ASSERT_EQ(corners.size(), c.offsets.size() + 1);
        const Vector2 own{450, 225}; // the panel centred on the 1000 x 500 screen
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_TRUE(Near(corners[i], own + c.offsets[i])) << "copy " << i;
            // The graphic has no red and the effect no green, so one channel is enough to tell a
            // copy from the graphic.
            EXPECT_EQ(QuadColor(draw, i).r, 1.f) << "copy " << i << " has the effect's colour";
        }
        EXPECT_TRUE(Near(corners.back(), own)) << "the graphic itself comes last, over its copies";
        EXPECT_EQ(QuadColor(draw, c.offsets.size()).g, 1.f);
        ASSERT_EQ(draw.batches.size(), 1u) << "copies share the graphic's batch";
        // The next case expects only its own quads on the canvas, so the panel has to be gone
        // before the next frame.
        DestroyImmediate(image->gameObject());
    }
}

// The effect's own alpha is 0.8 throughout. The graphic's alpha is multiplied in only when asked,
// the group's in any case, so the last row is 0.8 x 0.5 x 0.5 = 0.2.
TEST_F(MeshEffectTest, ACopysAlphaFollowsTheGraphicAndTheGroupsAboveWhenAsked) {
    struct Case {
        const char* name;
        bool useGraphicAlpha;
        float graphicAlpha, groupAlpha, expectedCopyAlpha;
    } cases[] = {
        {"graphic alpha kept", true, 0.5f, 1.f, 0.4f},
        {"graphic alpha ignored", false, 0.5f, 1.f, 0.8f},
        {"a canvas group fades the copy too", false, 1.f, 0.5f, 0.4f},
        {"both", true, 0.5f, 0.5f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* group = MakeRect("Group", canvas->transform(), {0, 0}, {300, 300});
        group->gameObject()->AddComponent<CanvasGroup>()->alpha = c.groupAlpha;
        Image* image = MakeImage("Panel", group, {0, 0}, {100, 50});
        image->color = {1, 1, 1, c.graphicAlpha};
        auto* shadow = image->gameObject()->AddComponent<Shadow>();
        shadow->effectColor = {0, 0, 0, 0.8f};
        shadow->useGraphicAlpha = c.useGraphicAlpha;
        const UiCanvasDraw& draw = DrawnCanvas();
        // Two quads: index 0 is the copy and index 1 the graphic, whose alpha does not depend on
        // the effect.
        ASSERT_EQ(draw.indices.size(), 12u);
        EXPECT_NEAR(QuadColor(draw, 0).a, c.expectedCopyAlpha, 1e-5f);
        EXPECT_NEAR(QuadColor(draw, 1).a, c.graphicAlpha * c.groupAlpha, 1e-5f);
        // Destroying the group takes the panel with it, which leaves the canvas empty for the next
        // case.
        DestroyImmediate(group->gameObject());
    }
}

TEST_F(MeshEffectTest, EffectsStackInComponentOrderAndStopWhenSwitchedOffOrDestroyed) {
    Image* image = MakeImage("Panel", canvas->transform(), {0, 0}, {100, 50});
    auto* outline = image->gameObject()->AddComponent<Outline>();
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->effectDistance = {10, -10};
    // The outline comes first and makes five quads; the shadow then doubles all of them to ten.
    EXPECT_EQ(DrawnCanvas().indices.size(), 10u * 6u) << "the shadow copies the outlined graphic";
    const auto corners = QuadCorners(DrawnCanvas());
    // The outline keeps its default distance of (1, -1), so this corner is at (461, 214). In the
    // opposite component order the first quad would be a different one.
    EXPECT_TRUE(Near(corners[0], Vector2{450 + 10 + 1, 225 - 10 - 1})) << "the shadow of the outline's first copy";
    shadow->SetEnabled(false);
    EXPECT_EQ(DrawnCanvas().indices.size(), 5u * 6u);
    // Destroy is used here, not DestroyImmediate, and the very next frame must already be without
    // the outline. With the shadow off too, only the graphic's six indices remain.
    Destroy(outline);
    EXPECT_EQ(DrawnCanvas().indices.size(), 6u) << "read as gone at once";
    shadow->SetEnabled(true);
    image->gameObject()->SetActive(false);
    image->gameObject()->SetActive(true);
    // The shadow and the graphic make two quads. Switching the object off and on must not bring
    // the destroyed outline back.
    EXPECT_EQ(DrawnCanvas().indices.size(), 12u);
    // An effect with no graphic beside it does nothing.
    MakeRect("Empty", canvas->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<Outline>();
    EXPECT_EQ(DrawnCanvas().indices.size(), 12u);
}

TEST_F(MeshEffectTest, AnOutlinedTextCopiesEveryGlyphWithItsAtlasPlace) {
    auto* text = MakeRect("Label", canvas->transform(), {0, 0}, {400, 60})->gameObject()->AddComponent<Text>();
    text->fontSize = 24;
    text->SetText("Hi");
    // Keeps the count, not the draw, because the next call to DrawnCanvas runs a new frame.
    const std::size_t plain = DrawnCanvas().indices.size();
    ASSERT_EQ(plain, 2u * 6u);
    text->gameObject()->AddComponent<Outline>()->effectColor = {0, 0, 1, 1};
    const UiCanvasDraw& draw = DrawnCanvas();
    // Four copies and the original text: 5 x 12 = 60 indices, still drawn as one batch.
    ASSERT_EQ(draw.indices.size(), 5u * plain);
    ASSERT_EQ(draw.batches.size(), 1u);
    EXPECT_TRUE(draw.batches[0].alphaTexture) << "the glyph atlas still gives the coverage";
    // Each copy of a glyph samples the same atlas place as the glyph.
    const std::size_t perCopy = draw.vertices.size() / 5;
    // The vertices lie in five equal blocks with the original last, and glyphs keep their order in
    // each block. Vertex v of a copy therefore matches vertex v of block 4.
    for (std::size_t copy = 0; copy < 4; ++copy)
        for (std::size_t v = 0; v < perCopy; ++v) {
            EXPECT_EQ(draw.vertices[copy * perCopy + v].uv, draw.vertices[4 * perCopy + v].uv);
            EXPECT_EQ(draw.vertices[copy * perCopy + v].color.b, 1.f);
        }
}

} // namespace
