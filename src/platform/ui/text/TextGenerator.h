#pragma once
// Lays text out without drawing it: rich-text tags, line breaks and word wrap, alignment,
// truncation, best fit and right-to-left lines, from the font's real glyph advances. The
// result is one positioned glyph per visible character and one record per line.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace engine {

class Font;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents{0};
    Vector2 pivot{0.5f};
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool rightToLeft = false;
    Color color = Color::White();
};

struct UiGlyph {
    char32_t codepoint = 0;
    int sourceIndex = 0; // byte offset in the source string
    // A glyph found by shaping (Font::NeedsShaping scripts): the font's glyph index, and the
    // bytes of the source it stands for (0 for the further glyphs of one cluster).
    unsigned glyphIndex = 0;
    int sourceLength = 0;
    Vector2 position{0}; // left end of the glyph on its baseline, in rect space (origin at the pivot)
    float advance = 0;
    int size = 0;
    bool bold = false, italic = false, strikethrough = false;
    Color color;
};

struct UiLine {
    int startGlyph = 0;
    int glyphCount = 0;
    float width = 0;
    float height = 0;
    float topY = 0; // rect space
};

class TextGenerator {
public:
    void Populate(const std::string& text, const TextGenerationSettings& settings);
    float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings);
    float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

    const std::vector<UiGlyph>& glyphs() const { return _glyphs; }
    const std::vector<UiLine>& lines() const { return _lines; }
    int fontSizeUsedForBestFit() const { return _fontSizeUsed; }
    // Width of the widest line and height of all lines (visible or not).
    Vector2 contentSize() const { return _contentSize; }
    int characterCountVisible() const { return static_cast<int>(_glyphs.size()); }
    // The visible characters, without tags (UTF-8).
    std::string VisibleText() const;

    // Text without rich-text tags (well-formed ones only; anything else stays as written).
    static std::string StripTags(const std::string& text);

private:
    void Layout(const std::string& text, const TextGenerationSettings& settings, int fontSize, bool wrap);
    std::string _source;
    std::vector<UiGlyph> _glyphs;
    std::vector<UiLine> _lines;
    Vector2 _contentSize{0};
    int _fontSizeUsed = 0;
};

} // namespace engine
