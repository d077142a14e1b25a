/*
 * Checks where layout groups put their children and how large they make them, with the expected
 * numbers worked out by hand from padding, spacing and cell sizes. A test builds a small tree of
 * rects, sets the group's fields and then runs the layout, either for one rect through
 * LayoutRebuilder or for everything through a canvas update. Results are read only after that
 * step, through the two measuring helpers of the fixture. The text test has no fixed numbers; it
 * compares the layout with a width measured separately through FreeType.
 */
#include "UiTestSupport.h"
#include "QvSourceDir.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/text/Text.h"

using namespace engine;

namespace qvtest {

class LayoutGroups : public UiFixture {
protected:
    // Position of a child's top-left corner relative to the parent's top-left corner (y down).
    static Vector2 TopLeftIn(RectTransform* child, RectTransform* parent) {
        // Corner 1 is the top-left one. World y points up, so the y difference is taken as parent
        // minus child: a parent top at 350 and a child top at 300 give 50. This holds for rects
        // that are neither rotated nor scaled.
        Vector3 c[4], p[4];
        child->GetWorldCorners(c);
        parent->GetWorldCorners(p);
        return {c[1].x - p[1].x, p[1].y - c[1].y};
    }
    static Vector2 Size(RectTransform* rt) { return {rt->rect().width, rt->rect().height}; }
};

TEST_F(LayoutGroups, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    Canvas* canvas = MakeCanvas();
    auto* row = MakeRect("Row", canvas->rectTransform(), {0, 0}, {500, 200});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom, which gives 30 across and 70 down.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    // With size control off, the children keep the sizes they were made with, and those sizes are
    // also what the group adds up as content.
    group->childControlWidth = false;
    group->childControlHeight = false;
    // Without forced expansion the spare width is not shared out among the children, so the
    // alignment decides where the block of children sits.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    auto* a = MakeRect("A", row, {0, 0}, {100, 50});
    auto* b = MakeRect("B", row, {0, 0}, {60, 80});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);

    // Content is 100 + 5 + 60 = 165 wide; the inner width is 500 - 30 = 470, centred.
    const float startX = 10 + (470 - 165) * 0.5f;
    // startX is 10 + 152.5 = 162.5. The second child follows after the first one's width of 100
    // and the spacing of 5, at 267.5.
    EXPECT_NEAR(TopLeftIn(a, row).x, startX, 1e-3f);
    EXPECT_NEAR(TopLeftIn(b, row).x, startX + 105, 1e-3f);
    // Vertically each child is centred in the inner height 200 - 70 = 130 below the top padding.
    EXPECT_NEAR(TopLeftIn(a, row).y, 30 + (130 - 50) * 0.5f, 1e-3f);
    EXPECT_NEAR(TopLeftIn(b, row).y, 30 + (130 - 80) * 0.5f, 1e-3f);
    EXPECT_EQ(Size(a), Vector2(100, 50));
    // Content of 165 plus the left and right padding. The row's actual width of 500 plays no part
    // in it.
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 165 + 30);

    group->childAlignment = TextAnchor::LowerRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The last child touches the right padding: 500 - 20 - 60 = 420. Its bottom rests on the lower
    // padding, so its top is at 80.
    EXPECT_NEAR(TopLeftIn(b, row).x, 500 - 20 - 60, 1e-3f);
    EXPECT_NEAR(TopLeftIn(b, row).y, 200 - 40 - 80, 1e-3f);
}

TEST_F(LayoutGroups, VerticalGroupControlsSizesFromLayoutElementsAndSharesFlexibleSpace) {
    Canvas* canvas = MakeCanvas();
    auto* column = MakeRect("Column", canvas->rectTransform(), {0, 0}, {200, 400});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {5, 5, 10, 10};
    group->spacing = 10;
    // Only the height expansion is switched off, so spare height goes to elements that ask for it,
    // while the width still fills the column: 200 - 5 - 5 = 190.
    group->childForceExpandHeight = false;
    auto* fixed = MakeRect("Fixed", column, {0, 0}, {1, 1});
    auto* fe = fixed->gameObject()->AddComponent<LayoutElement>();
    fe->preferredHeight = 50;
    auto* stretchy = MakeRect("Stretchy", column, {0, 0}, {1, 1});
    auto* se = stretchy->gameObject()->AddComponent<LayoutElement>();
    se->preferredHeight = 30;
    // The only flexible element, so it gets all the height left after the preferred sizes: 30 +
    // 290 = 320.
    se->flexibleHeight = 1;
    auto* ignored = MakeRect("Ignored", column, {0, 0}, {7, 7});
    // Left out of the layout altogether. It keeps its 7 x 7 size and adds no second gap of 10,
    // which would have shown up as 310 instead of 320 below.
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Canvas::ForceUpdateCanvases();

    EXPECT_EQ(Size(fixed), Vector2(190, 50));
    // 400 - 20 padding - 10 spacing - 50 = 320 for the flexible one.
    EXPECT_EQ(Size(stretchy), Vector2(190, 320));
    EXPECT_NEAR(TopLeftIn(stretchy, column).y, 10 + 50 + 10, 1e-3f);
    EXPECT_EQ(Size(ignored), Vector2(7, 7));

    // Changing an element and marking it dirty is picked up by the next canvas update.
    fe->preferredHeight = 100;
    fe->SetDirty();
    Canvas::ForceUpdateCanvases();
    // The fixed element took 50 more, so the flexible one gives up 50: 320 - 50 = 270.
    EXPECT_EQ(Size(stretchy).y, 270);
}

TEST_F(LayoutGroups, GridFillsRowsFromTheChosenCornerWithPaddingAndSpacing) {
    Canvas* canvas = MakeCanvas();
    auto* box = MakeRect("Grid", canvas->rectTransform(), {0, 0}, {330, 300});
    auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {5, 5, 8, 8};
    std::vector<RectTransform*> cells;
    // The starting size of 1 x 1 does not matter, as the grid gives its children the cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", box, {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);

    // (330 - 10 + 10) / 110 = 3 columns.
    EXPECT_EQ(Size(cells[0]), Vector2(100, 50));
    EXPECT_NEAR(TopLeftIn(cells[0], box).x, 5, 1e-3f);
    EXPECT_NEAR(TopLeftIn(cells[2], box).x, 5 + 220, 1e-3f);
    // Index 3 is the fourth cell, which starts the second row, one step of 50 + 20 = 70 further
    // down.
    EXPECT_NEAR(TopLeftIn(cells[3], box).x, 5, 1e-3f);
    EXPECT_NEAR(TopLeftIn(cells[3], box).y, 8 + 70, 1e-3f);
    // Five cells in three columns need two rows: 16 of padding, 100 of cells and one gap of 20
    // make 136.
    EXPECT_FLOAT_EQ(grid->MinHeight(), 16 + 50 * 2 + 20);

    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // Two columns of 210 in 320 inner width, aligned left: first cell on the right column.
    EXPECT_NEAR(TopLeftIn(cells[0], box).x, 5 + 110, 1e-3f);
    // Rows now fill from right to left, so the second cell is the one at the left padding.
    EXPECT_NEAR(TopLeftIn(cells[1], box).x, 5, 1e-3f);
    // Two columns put the fifth cell in the third row, two steps of 70 down.
    EXPECT_NEAR(TopLeftIn(cells[4], box).y, 8 + 140, 1e-3f);

    grid->constraintCount = 0; // nonsense count is treated as one column, not a division by zero
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // With one column the fifth cell is in the fifth row, four steps of 70 down.
    EXPECT_NEAR(TopLeftIn(cells[4], box).y, 8 + 4 * 70, 1e-3f);
}

// Advance of a string measured with FreeType directly: unhinted advances plus pair kerning.
static float FreeTypeWidth(const std::string& s, int size, const std::string& path) {
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    FT_New_Face(lib, path.c_str(), 0, &face);
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face, 0, size);
    float w = 0;
    // Glyph index 0 stands for a missing glyph and here also means that there is no glyph before
    // this one, so the first character gets no kerning.
    FT_UInt previous = 0;
    for (char ch : s) {
        // One byte is taken as one character, so this suits plain ASCII strings. The cast keeps
        // bytes above 127 from turning into huge negative-based codes.
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(ch));
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING);
        // The linear advance is unhinted and in 16.16 fixed point, so a stored 983040 means 15
        // pixels.
        w += face->glyph->linearHoriAdvance / 65536.f;
        FT_Vector k{};
        // Unscaled kerning comes in font units and has to be brought to pixels: -100 units at size
        // 24 with 2048 units per em is about -1.17.
        if (previous && FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &k) == 0)
            w += static_cast<float>(k.x) * size / face->units_per_EM;
        previous = glyph;
    }
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return w;
}

TEST_F(LayoutGroups, ContentSizeFitterWrapsATextAtTheWidthItsFontGives) {
    Canvas* canvas = MakeCanvas();
    auto* label = MakeRect("Label", canvas->rectTransform(), {0, 0}, {10, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->fontSize = 24;
    text->SetText("Hello World");
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    // Both directions follow the text's preferred size, so the 10 x 10 rect given above is
    // replaced on the next canvas update.
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();

    const std::string font = std::string(QV_SOURCE_DIR) + "/content/Resources/Fonts/DejaVuSans.ttf";
    // The comparison holds only while the default font is this same file, as the text is never
    // given a font of its own.
    const float expected = FreeTypeWidth("Hello World", 24, font);
    // Guards the next check: a font that failed to give any advances would make the expected width
    // 0.
    EXPECT_GT(expected, 100);
    EXPECT_NEAR(label->rect().width, expected, 0.01f);
    const Font::LineMetrics m = Font::Default()->GetLineMetrics(24);
    EXPECT_NEAR(label->rect().height, m.lineHeight, 0.01f);
    // Still a single line although the rect started only 10 wide, so the text was not wrapped at
    // the old width.
    EXPECT_EQ(text->cachedTextGenerator().lines().size(), 1u);

    // A longer text grows the rect on the next canvas update.
    text->SetText("Hello World, again");
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(label->rect().width, FreeTypeWidth("Hello World, again", 24, font), 0.01f);

    // A horizontal group around the text (padding 10 each side) takes its size from the font too.
    auto* row = MakeRect("Row", canvas->rectTransform(), {0, 0}, {10, 10});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 4, 4};
    auto* rowFitter = row->gameObject()->AddComponent<ContentSizeFitter>();
    rowFitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* inner = MakeRect("Inner", row, {0, 0}, {1, 1})->gameObject()->AddComponent<Text>();
    inner->fontSize = 24;
    inner->SetText("Hello World");
    Canvas::ForceUpdateCanvases();
    // The preferred width travels from the text through the group, which adds 10 on either side,
    // to the fitter on the row. The inner rect's 1 x 1 size has no influence.
    EXPECT_NEAR(row->rect().width, expected + 20, 0.01f);
}

} // namespace qvtest
