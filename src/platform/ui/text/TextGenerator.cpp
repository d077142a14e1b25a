/*
 * Converts a tagged UTF-8 string into positioned glyphs and line records. Parse resolves tags into
 * styled characters, ShapeRuns swaps some runs for shaped glyphs, and Layout then measures, breaks
 * lines and places the result around the pivot. Populate and both preferred-size calls go through
 * Layout, which overwrites the generator's members, so a measurement discards the glyphs of an
 * earlier Populate. Byte offsets into the source are carried through all stages so that
 * VisibleText can recover the original text of shaped glyphs.
 */
#include "platform/ui/text/TextGenerator.h"

#include "platform/engine/basics/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ui/text/Font.h"

namespace engine {

namespace {

// The unit of layout: one code point after Parse, possibly one shaped glyph after ShapeRuns. A
// glyph value of 0 means unshaped, so Layout asks the font for the advance; 0xFFFFFFFF means
// shaped but absent from the font.
struct StyledChar {
    char32_t cp;
    int source;
    int size;
    bool bold, italic, strike;
    Color color;
    // Set by shaping: the glyph, its advance and offset, and the source bytes it stands for.
    unsigned glyph = 0;
    float advance = 0, xOffset = 0, yOffset = 0;
    int sourceLength = 0;
};

// Moves i past the character it reads, which is what lets Parse's loop progress.
char32_t DecodeUtf8(const std::string& s, std::size_t& i) { return Utf8::Decode(s, i); }

void AppendUtf8(std::string& out, char32_t cp) { Utf8::Append(out, cp); }

// Accepts a listed name in exact lower case, #RRGGBB or #RRGGBBAA, and leaves out untouched on
// failure. For example "#FF8000" gives 1, 0.502, 0 and an alpha of 1.
bool ParseColor(const std::string& v, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"white", {1, 1, 1, 1}},   {"black", {0, 0, 0, 1}},     {"red", {1, 0, 0, 1}},     {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},    {"yellow", {1, 1, 0, 1}},    {"cyan", {0, 1, 1, 1}},    {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}},
        {"lime", {0, 1, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
    };
    for (auto& [n, c] : names)
        if (v == n) { out = c; return true; }
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    // All digits are checked first because strtol would stop at a bad one and return a partial
    // value. The cast matters because isxdigit is undefined for negative char values.
    for (std::size_t i = 1; i < v.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
    auto byte = [&](int at) { return std::strtol(v.substr(at, 2).c_str(), nullptr, 16) / 255.f; };
    out = {byte(1), byte(3), byte(5), v.size() == 9 ? byte(7) : 1.f};
    return true;
}

// The tags open at the current position. Sizes and colours are stacks, so a closing tag restores
// the enclosing value; the others are counters, so text in a doubly opened bold stays bold after
// one close.
struct Style {
    std::vector<int> sizes;
    std::vector<Color> colors;
    int bold = 0, italic = 0, strike = 0;
};

// Tries to read a tag at s[i] ('<'); applies it and returns its length, or 0 when it is not a
// well-formed tag (then it is shown as text).
std::size_t ReadTag(const std::string& s, std::size_t i, Style& st) {
    const std::size_t close = s.find('>', i);
    if (close == std::string::npos) return 0;
    const std::string tag = s.substr(i + 1, close - i - 1);
    // Counts both brackets, so "<b>" gives 3 and the caller lands just after the '>'.
    const std::size_t len = close - i + 1;
    if (tag == "b") { ++st.bold; return len; }
    if (tag == "i") { ++st.italic; return len; }
    if (tag == "s") { ++st.strike; return len; }
    // A closing tag with nothing open is refused and so shows as text. Each kind is tracked
    // separately, so overlapping tags such as "<b><i></b></i>" are accepted.
    if (tag == "/b") { if (st.bold == 0) return 0; --st.bold; return len; }
    if (tag == "/i") { if (st.italic == 0) return 0; --st.italic; return len; }
    if (tag == "/s") { if (st.strike == 0) return 0; --st.strike; return len; }
    if (tag == "/color") { if (st.colors.empty()) return 0; st.colors.pop_back(); return len; }
    if (tag == "/size") { if (st.sizes.empty()) return 0; st.sizes.pop_back(); return len; }
    if (tag.rfind("color=", 0) == 0) {
        std::string v = tag.substr(6);
        // Quotes are removed only as a matching pair; the length test stops a lone quote from
        // counting as both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        Color c;
        // Returns before the push, so a refused tag leaves the style unchanged.
        if (!ParseColor(v, c)) return 0;
        st.colors.push_back(c);
        return len;
    }
    if (tag.rfind("size=", 0) == 0) {
        const std::string v = tag.substr(5);
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        // The end pointer rejects trailing characters, as in "20px"; the range check allows 1 to
        // 4096.
        if (v.empty() || *end != '\0' || n <= 0 || n > 4096) return 0;
        st.sizes.push_back(static_cast<int>(n));
        return len;
    }
    return 0;
}

std::vector<StyledChar> Parse(const std::string& text, const TextGenerationSettings& s, float sizeScale) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    Style st;
    // The style is read as bits, so BoldAndItalic (3) sets both. Tags can add to this base style
    // but not take it away.
    const bool baseBold = (static_cast<int>(s.fontStyle) & 1) != 0;
    const bool baseItalic = (static_cast<int>(s.fontStyle) & 2) != 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // When ReadTag returns 0, control falls through and the '<' is decoded like any other
        // character.
        if (s.richText && text[i] == '<')
            if (std::size_t n = ReadTag(text, i, st)) {
                i += n;
                continue;
            }
        // Taken before decoding, which advances i.
        const int source = static_cast<int>(i);
        const char32_t cp = DecodeUtf8(text, i);
        const int size = st.sizes.empty() ? s.fontSize : st.sizes.back();
        // Sizes from tags scale along with the base size: with a base of 20 tried at 10, the scale
        // is 0.5 and a size tag of 30 yields 15. The result never drops below 1.
        out.push_back({cp, source, std::max(1, static_cast<int>(std::lround(size * sizeScale))), baseBold || st.bold > 0,
                       baseItalic || st.italic > 0, st.strike > 0, st.colors.empty() ? s.color : st.colors.back()});
    }
    return out;
}

// These are the characters a line may break after, and whose widths are ignored at the end of a
// line.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Replaces each run of one style between spaces that holds a letter of a shaped script with the
// glyphs the font's shaper makes of it. Runs end at spaces, breaks, style changes and tags, so
// lines still break between words.
std::vector<StyledChar> ShapeRuns(std::vector<StyledChar> chars, const Font& font) {
    bool any = false;
    for (const StyledChar& c : chars) any = any || Font::NeedsShaping(c.cp);
    // Text without a shaped script is returned as it came.
    if (!any) return chars;
    std::vector<StyledChar> out;
    out.reserve(chars.size());
    const std::size_t n = chars.size();
    std::size_t i = 0;
    auto breaksRun = [](char32_t c) { return c == '\n' || c == '\r' || IsSpace(c); };
    while (i < n) {
        if (breaksRun(chars[i].cp)) {
            out.push_back(chars[i++]);
            continue;
        }
        std::size_t end = i + 1;
        // The last condition requires the next character to start exactly where this one ends in
        // the source. A tag in between leaves a gap and ends the run, which is why italic and
        // colour need no comparison here. A 2-byte character at offset 0 expects its neighbour at
        // 2; a 3-byte tag moves that to 5.
        while (end < n && !breaksRun(chars[end].cp) && chars[end].size == chars[i].size && chars[end].bold == chars[i].bold &&
               chars[end].source == chars[end - 1].source + Utf8Length(chars[end - 1].cp))
            ++end;
        bool shaped = false;
        // One character that needs shaping sends the whole run to the shaper, so its neighbours
        // are shaped in context.
        for (std::size_t k = i; k < end; ++k) shaped = shaped || Font::NeedsShaping(chars[k].cp);
        if (!shaped) {
            out.insert(out.end(), chars.begin() + static_cast<std::ptrdiff_t>(i), chars.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
            continue;
        }
        std::u32string run;
        for (std::size_t k = i; k < end; ++k) run += chars[k].cp;
        const std::vector<Font::ShapedGlyph> glyphs = font.Shape(run, chars[i].size, chars[i].bold);
        // Each cluster's source bytes go to its first glyph.
        std::vector<bool> clusterTaken(run.size(), false);
        for (std::size_t g = 0; g < glyphs.size(); ++g) {
            const int cluster = std::clamp(glyphs[g].cluster, 0, static_cast<int>(run.size()) - 1);
            // Copying the cluster's first character gives the glyph its style and source offset.
            StyledChar unit = chars[i + static_cast<std::size_t>(cluster)];
            // Leaving 0 here would make Layout treat the unit as unshaped and replace the shaper's
            // advance.
            unit.glyph = glyphs[g].glyphIndex == 0 ? 0xFFFFFFFFu : glyphs[g].glyphIndex; // a missing glyph stays a glyph
            unit.advance = glyphs[g].advance;
            unit.xOffset = glyphs[g].xOffset;
            unit.yOffset = glyphs[g].yOffset;
            if (!clusterTaken[static_cast<std::size_t>(cluster)]) {
                clusterTaken[static_cast<std::size_t>(cluster)] = true;
                // Up to the next cluster that starts after this one.
                int next = static_cast<int>(run.size());
                // Scans all glyphs, so it does not depend on their order. With clusters 0, 2 and
                // 3, cluster 0 covers characters 0 and 1; if those are 2 bytes each and start at
                // byte 10, its length is 12 + 2 - 10 = 4.
                for (const auto& other : glyphs)
                    if (other.cluster > cluster) next = std::min(next, other.cluster);
                const StyledChar& last = chars[i + static_cast<std::size_t>(next) - 1];
                unit.sourceLength = last.source + Utf8Length(last.cp) - unit.source;
            }
            out.push_back(unit);
        }
        i = end;
    }
    return out;
}

} // namespace

// Tracks open tags as Parse does, so an unmatched "</b>" is kept here as well. Copying byte by
// byte keeps multi-byte characters whole, because '<' cannot occur inside one.
std::string TextGenerator::StripTags(const std::string& text) {
    std::string out;
    Style st;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<')
            if (std::size_t n = ReadTag(text, i, st)) {
                i += n;
                continue;
            }
        out += text[i++];
    }
    return out;
}

// Lays out at fontSize, while s.fontSize serves only as the base for scaling tagged sizes.
// Wrapping follows the wrap argument, not the mode in the settings.
void TextGenerator::Layout(const std::string& text, const TextGenerationSettings& s, int fontSize, bool wrap) {
    _glyphs.clear();
    _lines.clear();
    _contentSize = Vector2(0);
    _fontSizeUsed = fontSize;
    // Without a font the result has no lines at all, whereas empty text with a font still yields
    // one empty line.
    if (!s.font) return;
    const Font& font = *s.font;
    const float sizeScale = s.fontSize > 0 ? static_cast<float>(fontSize) / s.fontSize : 1.f;
    std::vector<StyledChar> chars = ShapeRuns(Parse(text, s, sizeScale), font);
    _source = text;
    const float maxWidth = s.generationExtents.x;

    // Break into lines of character indices [begin, end).
    struct Span { int begin, end; float width; int maxSize; };
    std::vector<Span> spans;
    std::vector<float> advances(chars.size(), 0.f);
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const auto& c = chars[k];
        if (c.cp == '\n' || c.cp == '\r') continue;
        if (c.glyph != 0) {
            advances[k] = c.advance;
            continue;
        }
        advances[k] = font.GetAdvance(c.cp, c.size, c.bold);
        // Kerning goes onto the previous character's advance, since that is what moves this one.
        // Shaped neighbours are skipped because their advances come from the shaper.
        if (k > 0 && chars[k - 1].glyph == 0 && chars[k - 1].size == c.size && chars[k - 1].bold == c.bold)
            advances[k - 1] += font.GetKerning(chars[k - 1].cp, c.cp, c.size, c.bold);
    }
    auto widthOf = [&](int b, int e) {
        while (e > b && IsSpace(chars[e - 1].cp)) --e; // trailing spaces do not count for alignment
        float w = 0;
        for (int k = b; k < e; ++k) w += advances[k];
        return w;
    };
    int lineStart = 0;
    float lineWidth = 0;
    int lastBreak = -1; // index just after the last space in the line
    const int n = static_cast<int>(chars.size());
    for (int k = 0; k < n; ++k) {
        const char32_t cp = chars[k].cp;
        if (cp == '\n') {
            spans.push_back({lineStart, k, widthOf(lineStart, k), 0});
            lineStart = k + 1;
            lineWidth = 0;
            lastBreak = -1;
            continue;
        }
        if (cp == '\r') continue;
        // Spaces never trigger a wrap; they hang past the edge. Requiring k > lineStart keeps at
        // least one character on a line however narrow the rect, and the small tolerance absorbs
        // float rounding.
        if (wrap && !IsSpace(cp) && lineWidth + advances[k] > maxWidth + 0.001f && k > lineStart) {
            // Breaks after the last space, or inside the word when the line has none. With a width
            // of 50 and advances of 10, "aaa bbb" overflows at the second b and breaks before the
            // first.
            const int breakAt = lastBreak > lineStart ? lastBreak : k;
            spans.push_back({lineStart, breakAt, widthOf(lineStart, breakAt), 0});
            lineStart = breakAt;
            lineWidth = 0;
            // The characters carried over to the new line are measured again. None of them is a
            // space, so lastBreak can be reset.
            for (int j = lineStart; j < k; ++j) lineWidth += advances[j];
            lastBreak = -1;
        }
        lineWidth += advances[k];
        if (IsSpace(cp)) lastBreak = k + 1;
    }
    // Runs unconditionally, so a trailing newline produces a final empty line.
    spans.push_back({lineStart, n, widthOf(lineStart, n), 0});

    // Line heights follow the largest size on each line.
    std::vector<float> heights, belows;
    float total = 0, widest = 0;
    for (std::size_t li = 0; li < spans.size(); ++li) {
        // An empty line is as tall as the base size.
        int size = 0;
        for (int k = spans[li].begin; k < spans[li].end; ++k)
            if (chars[k].cp != '\n' && chars[k].cp != '\r') size = std::max(size, chars[k].size);
        if (size == 0) size = fontSize;
        const Font::LineMetrics m = font.GetLineMetrics(static_cast<float>(size));
        // Line spacing does not affect the first line: three lines of height 20 at spacing 1.5
        // total 20 + 30 + 30 = 80.
        const float h = li == 0 ? m.lineHeight : m.lineHeight * s.lineSpacing;
        heights.push_back(h);
        // The part of the line below the baseline. With line height 20, ascent 15 and spacing 1.5,
        // a later line has its baseline 30 - 5 = 25 below its top.
        belows.push_back(m.lineHeight - m.ascent);
        total += h;
        widest = std::max(widest, spans[li].width);
    }
    // Set before truncation, so it covers hidden lines too; best fit and preferred height depend
    // on that.
    _contentSize = {widest, total};

    const Vector2 ext = s.generationExtents;
    // Coordinates have the pivot as origin and y pointing up: a 200 by 100 rect with a centred
    // pivot has left -100 and top 50.
    const float left = -s.pivot.x * ext.x;
    const float top = (1 - s.pivot.y) * ext.y;
    const int anchor = static_cast<int>(s.textAnchor);
    // Relies on anchors being numbered row by row, three to a row: 5 gives 1.0 across (right) and
    // 0.5 down (middle).
    const float hAlign = (anchor % 3) * 0.5f, vAlign = (anchor / 3) * 0.5f;
    std::size_t visibleLines = spans.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float acc = 0;
        visibleLines = 0;
        for (float h : heights) {
            // Only whole lines are kept, so a rect shorter than the first line shows nothing.
            if (acc + h > ext.y + 0.001f) break;
            acc += h;
            ++visibleLines;
        }
    }
    float shownHeight = 0;
    for (std::size_t li = 0; li < visibleLines; ++li) shownHeight += heights[li];
    // Aligns the shown lines only. Overflowing text makes the difference negative: 120 of text
    // centred in 100 starts 10 above the top.
    float y = top - (ext.y - shownHeight) * vAlign;
    for (std::size_t li = 0; li < visibleLines; ++li) {
        const Span& sp = spans[li];
        UiLine line;
        line.startGlyph = static_cast<int>(_glyphs.size());
        line.width = sp.width;
        line.height = heights[li];
        line.topY = y;
        // Each line sits on the bottom of its slot, so line spacing opens the gap above it.
        const float baseY = y - heights[li] + belows[li];
        float x = left + (ext.x - sp.width) * hAlign;
        // Right-to-left lines run from their right end; the characters keep their logical order.
        float rx = x + sp.width;
        for (int k = sp.begin; k < sp.end; ++k) {
            const StyledChar& c = chars[k];
            if (c.cp == '\n' || c.cp == '\r') continue;
            UiGlyph g;
            g.codepoint = c.cp;
            g.sourceIndex = c.source;
            g.advance = advances[k];
            g.size = c.size;
            g.bold = c.bold;
            g.italic = c.italic;
            g.strikethrough = c.strike;
            g.color = c.color;
            // The marker for an absent glyph does not leave this function; such glyphs go out with
            // index 0 and codepoint 0xFFFF, which VisibleText tests for.
            g.glyphIndex = c.glyph == 0xFFFFFFFFu ? 0 : c.glyph;
            g.sourceLength = c.sourceLength;
            const Vector2 offset(c.xOffset, c.yOffset);
            if (c.glyph == 0xFFFFFFFFu) g.codepoint = 0xFFFF; // no glyph in the font: drawn as its missing-glyph box
            // A position is a glyph's left end, so the right-to-left pen moves before placing:
            // advances of 10 in a line of width 30 land at 20, 10 and 0. Shaping offsets shift the
            // glyph but not the pen.
            if (s.rightToLeft) {
                rx -= advances[k];
                g.position = Vector2(rx, baseY) + offset;
            } else {
                g.position = Vector2(x, baseY) + offset;
                x += advances[k];
            }
            _glyphs.push_back(g);
        }
        line.glyphCount = static_cast<int>(_glyphs.size()) - line.startGlyph;
        _lines.push_back(line);
        y -= heights[li];
    }
}

void TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s) {
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    if (!s.resizeTextForBestFit) {
        Layout(text, s, s.fontSize, wrap);
        return;
    }
    // The largest size whose text fits the rect, searched between the limits.
    int lo = std::max(1, s.resizeTextMinSize), hi = std::max(lo, s.resizeTextMaxSize), best = lo;
    TextGenerationSettings probe = s;
    probe.verticalOverflow = VerticalWrapMode::Overflow;
    // Binary search, which assumes that if one size does not fit, no larger one does. From 10 to
    // 40 it tries 25 first, then 33 if that fits or 17 if not. When nothing fits, best stays at
    // the lower limit.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        Layout(text, probe, mid, wrap);
        const bool fits = _contentSize.y <= s.generationExtents.y + 0.001f && _contentSize.x <= s.generationExtents.x + 0.001f;
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Needed because the last size probed may not be the best one, and the probes ignore the
    // caller's vertical mode.
    Layout(text, s, best, wrap);
}

// Only explicit newlines split lines here, so the result is the widest of them at the full font
// size, without trailing spaces.
float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& s) {
    TextGenerationSettings p = s;
    p.horizontalOverflow = HorizontalWrapMode::Overflow;
    p.verticalOverflow = VerticalWrapMode::Overflow;
    p.resizeTextForBestFit = false;
    Layout(text, p, p.fontSize, false);
    return _contentSize.x;
}

// Keeps the caller's horizontal mode, so generationExtents.x decides the wrapping. Best fit is
// switched off, so the height is for the full font size rather than a shrunken one.
float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& s) {
    TextGenerationSettings p = s;
    p.verticalOverflow = VerticalWrapMode::Overflow;
    p.resizeTextForBestFit = false;
    Layout(text, p, p.fontSize, p.horizontalOverflow == HorizontalWrapMode::Wrap);
    return _contentSize.y;
}

// Wrapped lines are joined with '\n' just like explicit ones, and truncated lines are absent
// because they have no glyphs.
std::string TextGenerator::VisibleText() const {
    std::string out;
    for (std::size_t li = 0; li < _lines.size(); ++li) {
        if (li > 0) out += '\n';
        for (int k = 0; k < _lines[li].glyphCount; ++k) {
            const UiGlyph& g = _glyphs[_lines[li].startGlyph + k];
            // Shaped glyphs are copied from the stored source because one may stand for several
            // characters. Further glyphs of a cluster have length 0 and add nothing, so its text
            // appears once.
            if (g.glyphIndex != 0 || g.codepoint == 0xFFFF) {
                if (g.sourceLength > 0 && static_cast<std::size_t>(g.sourceIndex + g.sourceLength) <= _source.size())
                    out.append(_source, static_cast<std::size_t>(g.sourceIndex), static_cast<std::size_t>(g.sourceLength));
            } else {
                AppendUtf8(out, g.codepoint);
            }
        }
    }
    return out;
}

} // namespace engine
