/*
 * Checks text layout through TextGenerator directly, then the Text and Image components and the
 * swap of a plain transform for a RectTransform. Layout cases fill a TextGenerationSettings, call
 * Populate and read back glyphs, lines and visible text. Expected widths and heights are measured
 * from the default font itself, so the cases do not depend on fixed glyph sizes. No frames are
 * stepped: components are queried right after they are changed.
 */
#include "UiTestSupport.h"

#include "platform/engine/basics/Log.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/assets/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/text/TextGenerator.h"

using namespace engine;

namespace qvtest {

class TextLayout : public UiFixture {
protected:
    // Gives each case its own settings to adjust. With the pivot at the top-left corner, glyph x
    // runs from 0 at the left edge to extents.x at the right, which the alignment checks rely on.
    TextGenerationSettings Settings(Vector2 extents, int size = 20) {
        TextGenerationSettings s;
        s.font = Font::Default();
        s.fontSize = size;
        s.generationExtents = extents;
        s.pivot = {0, 1}; // rect space starts at the top-left corner
        return s;
    }
    // Measures with zero extents, so the preferred width must come from the text and not from the
    // space offered. Tags in the text are honoured, which lets bold be compared with regular.
    float Width(const std::string& text, int size = 20) {
        TextGenerator g;
        return g.GetPreferredWidth(text, Settings({0, 0}, size));
    }
};

TEST_F(TextLayout, RichTextTagsStyleCharactersAndMalformedTagsStayVisible) {
    TextGenerator g;
    g.Populate("a<b>b</b><i>c</i><color=#FF000080>d</color><size=40>e</size><s>f</s><color=red>g</color>", Settings({1000, 200}));
    // Tags produce no glyphs, so glyph index equals letter index below. A wrong count stops the
    // test here, before q is indexed past its end.
    ASSERT_EQ(g.VisibleText(), "abcdefg");
    const auto& q = g.glyphs();
    EXPECT_FALSE(q[0].bold);
    EXPECT_TRUE(q[1].bold);
    EXPECT_TRUE(q[2].italic);
    EXPECT_FLOAT_EQ(q[3].color.r, 1);
    EXPECT_NEAR(q[3].color.a, 128 / 255.f, 1e-4f);
    EXPECT_EQ(q[4].size, 40);
    EXPECT_TRUE(q[5].strikethrough);
    EXPECT_EQ(q[6].color, (Color{1, 0, 0, 1}));
    // The line is as tall as its largest character.
    EXPECT_NEAR(g.lines()[0].height, Font::Default()->GetLineMetrics(40).lineHeight, 1e-3f);

    // Bold is wider than regular, from the bold face's own advances.
    EXPECT_GT(Width("<b>Wide</b>"), Width("Wide"));
    // Unclosed or unknown tags, bad colours and closing tags without an opening are text.
    for (const char* literal : {"<b", "<x>", "<color=nope>", "</i>", "<size=-3>"}) {
        g.Populate(literal, Settings({1000, 200}));
        EXPECT_EQ(g.VisibleText(), literal);
    }
    // With rich text off, tags are text too.
    auto plain = Settings({1000, 200});
    plain.richText = false;
    g.Populate("<b>x</b>", plain);
    EXPECT_EQ(g.VisibleText(), "<b>x</b>");
    // Broken UTF-8 shows replacement characters rather than reading past the end.
    g.Populate(std::string("ok\xE2\x82"), Settings({1000, 200}));
    // The bytes E2 82 start a three-byte sequence that is cut short. Each of the two becomes its
    // own replacement character, so "ok" plus two makes four glyphs.
    ASSERT_EQ(g.glyphs().size(), 4u);
    EXPECT_EQ(g.glyphs()[2].codepoint, U'\uFFFD');
}

TEST_F(TextLayout, WrappingBreaksAtSpacesTruncatesAndAligns) {
    TextGenerator g;
    const float word = Width("alpha");
    auto s = Settings({word * 2.5f, 1000});
    g.Populate("alpha beta gamma delta", s);
    // Two words fit in a width of 2.5 times "alpha" and the third does not. The space at the break
    // stays on the first line, and the visible text gains a newline there.
    ASSERT_EQ(g.lines().size(), 2u);
    EXPECT_EQ(g.VisibleText(), "alpha beta \ngamma delta");
    // A word longer than the line is broken between characters.
    g.Populate("abcdefghijklmnopqrstuvwxyz", Settings({Width("abcdefgh"), 1000}));
    EXPECT_GT(g.lines().size(), 2u);
    for (auto& line : g.lines()) EXPECT_LE(line.width, Width("abcdefgh") + 1e-3f);

    // Only whole lines that fit are shown when truncating.
    const float lineHeight = Font::Default()->GetLineMetrics(20).lineHeight;
    // The height holds two and a half lines, so the third line is dropped whole instead of being
    // cut. Overflow ignores the height and keeps all four.
    s = Settings({1000, lineHeight * 2.5f});
    g.Populate("one\ntwo\nthree\nfour", s);
    EXPECT_EQ(g.lines().size(), 2u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    g.Populate("one\ntwo\nthree\nfour", s);
    EXPECT_EQ(g.lines().size(), 4u);
    s.lineSpacing = 2;
    // Spacing stretches the step between lines, not the first line: one plain height plus one
    // doubled step is 1 + 2 = 3 heights.
    EXPECT_NEAR(g.GetPreferredHeight("one\ntwo", s), lineHeight * 3, 1e-3f);

    // Right and centre alignment measure from the line's own width.
    s = Settings({500, 100});
    s.textAnchor = TextAnchor::UpperRight;
    g.Populate("hi", s);
    EXPECT_NEAR(g.glyphs()[0].position.x, 500 - Width("hi"), 1e-3f);
    s.textAnchor = TextAnchor::MiddleCenter;
    g.Populate("hi", s);
    EXPECT_NEAR(g.glyphs()[0].position.x, (500 - Width("hi")) / 2, 1e-3f);
}

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFitsAndRightToLeftRunsFromTheRight) {
    TextGenerator g;
    // The width is what size 30 needs plus half a unit of slack for rounding, so size 31 no longer
    // fits. The height of 200 is generous and does not decide the result.
    auto s = Settings({Width("Fit me", 30) + 0.5f, 200});
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 60;
    // "Fit me" contains a space. If wrapping were allowed, a larger size could fit on two lines
    // and the expected 30 would not hold.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    g.Populate("Fit me", s);
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 30);
    s.generationExtents = {5, 5}; // nothing fits: the minimum is used
    g.Populate("Fit me", s);
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 10);

    s = Settings({500, 100});
    s.rightToLeft = true;
    g.Populate("ab", s);
    // The first character sits at the right end of the line.
    EXPECT_GT(g.glyphs()[0].position.x, g.glyphs()[1].position.x);
    // The last character ends up at the left edge, x = 0, with the first one to its right.
    EXPECT_NEAR(g.glyphs()[1].position.x, 0, 1e-3f);
}

TEST_F(TextLayout, TextComponentCachesItsLayoutAndFallsBackToTheDefaultFont) {
    Canvas* canvas = MakeCanvas();
    auto* text = MakeRect("T", canvas->rectTransform(), {0, 0}, {200, 100})->gameObject()->AddComponent<Text>();
    text->SetText("Hello");
    EXPECT_EQ(text->activeFont(), Font::Default());
    const TextGenerator* first = &text->cachedTextGenerator();
    EXPECT_EQ(first->VisibleText(), "Hello");
    text->text = "Changed"; // a direct field write is seen by the next query
    // The getter has to notice the changed field by itself, since no setter ran to mark the cached
    // layout as stale.
    EXPECT_EQ(text->cachedTextGenerator().VisibleText(), "Changed");
    // The component was given no font size, so the 14 here is its default.
    EXPECT_NEAR(text->PreferredWidth(), Width("Changed", 14), 1e-3f);

    LogCapture capture;
    EXPECT_EQ(Font::LoadFromFile("/no/such/font.ttf"), nullptr);
    EXPECT_TRUE(capture.Contains("cannot read"));
}

TEST_F(TextLayout, ImageNativeSizeFillAndCanvasGroupAlpha) {
    // The sprite covers a 64x32 part of a 128x128 texture. Native size and aspect ratio must come
    // from that part, not from the texture.
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(128, 128), Rect{0, 0, 64, 32});
    sprite->border = {4, 4, 4, 4};
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Img", canvas->rectTransform(), {0, 0}, {10, 10});
    img->SetNativeSize(); // no sprite: nothing changes
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(10, 10));
    img->sprite = sprite;
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(64, 32));
    EXPECT_FLOAT_EQ(img->PreferredWidth(), 64);
    img->type = Image::Type::Sliced;
    // A sliced image can shrink until only its borders are left: 4 + 4 = 8.
    EXPECT_FLOAT_EQ(img->PreferredWidth(), 8);

    img->type = Image::Type::Simple;
    img->preserveAspect = true;
    img->rectTransform()->SetSizeDelta({100, 100});
    // A 2:1 sprite in a 100x100 rect is limited by width, so it is drawn 100x50. The centre pivot
    // puts its lower edge at -25.
    const Rect drawn = img->GetDrawingRect();
    EXPECT_FLOAT_EQ(drawn.width, 100);
    EXPECT_FLOAT_EQ(drawn.height, 50);
    EXPECT_FLOAT_EQ(drawn.y, -25); // centred by the pivot
    img->preserveAspect = false;
    img->rectTransform()->SetSizeDelta({64, 32});

    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    // The setter clamps the stored value, while a direct write keeps it as it is, so
    // GetDrawingRect has to clamp again when reading. A fill of 0.25 draws 64 * 0.25 = 16.
    img->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(img->fillAmount, 1);
    img->fillAmount = 0.25f;
    EXPECT_FLOAT_EQ(img->GetDrawingRect().width, 16);
    img->fillAmount = -3; // written directly: still read as empty, not negative
    EXPECT_FLOAT_EQ(img->GetDrawingRect().width, 0);

    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    auto* inner = img->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    // Alphas multiply up the hierarchy: 0.5 * 0.5 = 0.25. Ignoring parent groups leaves just the
    // inner 0.5.
    EXPECT_FLOAT_EQ(img->EffectiveColor().a, 0.25f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(img->EffectiveColor().a, 0.5f);
}

TEST_F(TextLayout, AddingARectTransformReplacesThePlainTransformKeepingThePose) {
    auto* go = GameObject::Create("Plain");
    go->transform()->SetLocalPosition({1, 2, 3});
    // The handle is taken before the swap, so it can show afterwards that the old transform is
    // gone. A raw pointer would merely dangle.
    Ref<Transform> old = go->transform();
    auto* rt = go->AddComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(go->transform(), rt);
    EXPECT_TRUE(old.IsEmpty());
    EXPECT_EQ(rt->localPosition(), Vector3(1, 2, 3));
    // A RectTransform is also a Transform, so a count of one proves the old component was replaced
    // and not kept beside it.
    EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
    LogCapture capture;
    EXPECT_EQ(go->AddComponent<RectTransform>(), nullptr); // a second one is refused
    EXPECT_TRUE(capture.Contains("already has a transform"));
}

} // namespace qvtest
