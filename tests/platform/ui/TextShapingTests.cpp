// Devanagari through the shaper: one glyph is not one character there (the short-i sign is
// drawn before its consonant, conjuncts join into one glyph), so its runs are shaped whole.

#include "UiTestSupport.h"
#include "QvSourceDir.h"

#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextGenerator.h"

using namespace engine;

namespace qvtest {

class TextShaping : public UiFixture {
protected:
    TextGenerationSettings Settings(Vector2 extents, int size = 40) {
        TextGenerationSettings s;
        s.font = font;
        s.fontSize = size;
        s.generationExtents = extents;
        s.pivot = {0, 1};
        return s;
    }
    std::shared_ptr<Font> font =
        Font::LoadFromFile(std::string(QV_SOURCE_DIR) + "/content/Resources/Fonts/NotoSansDevanagari.ttf");
};

TEST_F(TextShaping, ShortIIsDrawnBeforeItsConsonantAndConjunctsJoin) {
    ASSERT_NE(font, nullptr);
    TextGenerator g;
    g.Populate("कि", Settings({1000, 200}));
    ASSERT_EQ(g.glyphs().size(), 2u);
    const UiGlyph& sign = g.glyphs()[0];
    const UiGlyph& ka = g.glyphs()[1];
    EXPECT_NE(sign.glyphIndex, 0u);
    EXPECT_NE(ka.glyphIndex, 0u);
    EXPECT_NE(sign.glyphIndex, ka.glyphIndex);
    EXPECT_LT(sign.position.x, ka.position.x) << "the sign comes first on the line";
    EXPECT_EQ(g.VisibleText(), "कि") << "the source text, not the glyph order";

    g.Populate("क्ष", Settings({1000, 200}));
    EXPECT_EQ(g.glyphs().size(), 1u) << "three characters, one conjunct glyph";
    EXPECT_EQ(g.VisibleText(), "क्ष");

    // The per-character path still serves the rest, and lines still break between words.
    g.Populate("ab गोपनीयता नीति", Settings({170, 400}));
    ASSERT_GE(g.lines().size(), 2u);
    EXPECT_EQ(g.glyphs()[0].glyphIndex, 0u) << "Latin letters are not shaped";
    EXPECT_EQ(g.VisibleText().find('\n') != std::string::npos, true);
    EXPECT_EQ(TextGenerator::StripTags(g.VisibleText()), g.VisibleText());
}

TEST_F(TextShaping, AShapedTextDrawsEveryGlyph) {
    ASSERT_NE(font, nullptr);
    TextGenerator layout;
    layout.Populate("स्वीकार करें", Settings({1000, 200}));
    ASSERT_FALSE(layout.glyphs().empty());
    for (const UiGlyph& g : layout.glyphs())
        if (g.glyphIndex != 0) EXPECT_TRUE(font->GetAtlasGlyphByIndex(g.glyphIndex, g.size, false).valid) << g.glyphIndex;
    EXPECT_EQ(layout.VisibleText(), "स्वीकार करें");
}

} // namespace qvtest
