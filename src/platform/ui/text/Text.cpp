/*
 * Turns a string, a font and style fields into cached layouts, preferred sizes and glyph quads.
 * Every measuring or layout call builds a key from the current fields and reruns the generator
 * only when that key differs from the stored one, so fields may be assigned directly without
 * telling the caches. Drawing uses one generator and the two preferred sizes share another, so
 * measuring never overwrites glyphs that are about to be drawn.
 */
#include "platform/ui/text/Text.h"

#include "platform/render/assets/Texture2D.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// A default-constructed key has valid false and equals nothing, not even itself, which forces the
// first computation. Colour takes part because it is baked into the laid-out glyphs.
bool Text::CacheKey::operator==(const CacheKey& o) const {
    return valid && o.valid && text == o.text && font == o.font && fontSize == o.fontSize && style == o.style &&
           anchor == o.anchor && hOverflow == o.hOverflow && vOverflow == o.vOverflow && minSize == o.minSize &&
           maxSize == o.maxSize && lineSpacing == o.lineSpacing && rich == o.rich && bestFit == o.bestFit && rtl == o.rtl &&
           extents == o.extents && pivot == o.pivot && color == o.color;
}

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    SetLayoutDirty();
}

std::shared_ptr<Font> Text::activeFont() const { return font ? font : Font::Default(); }

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = activeFont();
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.textAnchor = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.generationExtents = extents;
    s.pivot = rectTransform() ? rectTransform()->pivot() : Vector2(0.5f);
    s.resizeTextForBestFit = resizeTextForBestFit;
    s.resizeTextMinSize = resizeTextMinSize;
    s.resizeTextMaxSize = resizeTextMaxSize;
    s.rightToLeft = isRightToLeft;
    s.color = color;
    return s;
}

// Must cover everything GetGenerationSettings passes on; a setting added there but not here would
// leave stale layouts in use. The font is compared by address, after the default has been
// substituted.
Text::CacheKey Text::MakeKey(Vector2 extents) const {
    CacheKey k;
    k.text = text;
    k.font = activeFont().get();
    k.fontSize = fontSize;
    k.style = static_cast<int>(fontStyle);
    k.anchor = static_cast<int>(alignment);
    k.hOverflow = static_cast<int>(horizontalOverflow);
    k.vOverflow = static_cast<int>(verticalOverflow);
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.lineSpacing = lineSpacing;
    k.rich = supportRichText;
    k.bestFit = resizeTextForBestFit;
    k.rtl = isRightToLeft;
    k.extents = extents;
    k.pivot = rectTransform() ? rectTransform()->pivot() : Vector2(0.5f);
    k.color = color;
    k.valid = true;
    return k;
}

const TextGenerator& Text::cachedTextGenerator() const {
    Vector2 extents(0);
    if (RectTransform* rt = rectTransform()) extents = {rt->rect().width, rt->rect().height};
    CacheKey key = MakeKey(extents);
    if (!(key == _generatorKey)) {
        _generator.Populate(text, GetGenerationSettings(extents));
        _generatorKey = std::move(key);
    }
    return _generator;
}

float Text::PreferredWidth() const {
    // Zero extents are enough because this measurement never wraps, so resizing the rect does not
    // invalidate the cached width.
    CacheKey key = MakeKey(Vector2(0));
    if (!(key == _widthKey)) {
        _preferredWidth = _measure.GetPreferredWidth(text, GetGenerationSettings(Vector2(0)));
        _widthKey = std::move(key);
    }
    return _preferredWidth;
}

float Text::PreferredHeight() const {
    // Wrapping makes height depend on the current width, so the rect's width must be settled
    // before this is asked. The height extent stays 0 because it does not affect the result.
    const float width = rectTransform() ? rectTransform()->rect().width : 0.f;
    CacheKey key = MakeKey(Vector2(width, 0));
    if (!(key == _heightKey)) {
        _preferredHeight = _measure.GetPreferredHeight(text, GetGenerationSettings(Vector2(width, 0)));
        _heightKey = std::move(key);
    }
    return _preferredHeight;
}

void Text::OnRectTransformDimensionsChange() {
    // A wrapped or best-fit text's height depends on its width.
    if (horizontalOverflow == HorizontalWrapMode::Wrap || resizeTextForBestFit) SetLayoutDirty();
}

const Texture2D* Text::mainTexture() const {
    const auto f = activeFont();
    return f ? f->atlas().get() : nullptr;
}

void Text::PopulateMesh(UiMesh& mesh) const {
    const auto f = activeFont();
    if (!f || text.empty()) return;
    const TextGenerator& layout = cachedTextGenerator();
    // One number scales both u and v, so the atlas is taken to be square.
    const float atlasSize = static_cast<float>(f->atlas()->width());
    for (const UiGlyph& g : layout.glyphs()) {
        const Font::AtlasGlyph a =
            g.glyphIndex != 0 ? f->GetAtlasGlyphByIndex(g.glyphIndex, g.size, g.bold) : f->GetAtlasGlyph(g.codepoint, g.size, g.bold);
        if (!a.valid) continue;
        // The glyph box hangs from its top edge, measured up from the baseline. With position (10,
        // 0), left 1, top 9, width 7 and height 12, it spans x 11 to 18 and y -3 to 9.
        const float x0 = g.position.x + a.left, y1 = g.position.y + a.top;
        const float x1 = x0 + a.width, y0 = y1 - a.height;
        const Rect uv{a.x / atlasSize, a.y / atlasSize, a.width / atlasSize, a.height / atlasSize};
        // Italic without an italic face: the top leans right.
        const float lean = g.italic ? a.height * 0.2f : 0.f;
        // Corners run bottom-left, top-left, top-right, bottom-right, and the triangles share the
        // first and third. Only the top pair gets the lean: 4 units for a glyph 20 high.
        const std::uint32_t v0 = mesh.AddVertex({x0, y0}, {uv.x, uv.y}, g.color);
        const std::uint32_t v1 = mesh.AddVertex({x0 + lean, y1}, {uv.x, uv.y + uv.height}, g.color);
        const std::uint32_t v2 = mesh.AddVertex({x1 + lean, y1}, {uv.x + uv.width, uv.y + uv.height}, g.color);
        const std::uint32_t v3 = mesh.AddVertex({x1, y0}, {uv.x + uv.width, uv.y}, g.color);
        mesh.AddTriangle(v0, v1, v2);
        mesh.AddTriangle(v0, v2, v3);
    }
}

} // namespace engine
