/*
 * Turns the component's string and style fields into generated text and preferred sizes, and
 * caches the results. One generator holds the text laid out for the current rect, a second one
 * only measures, so asking for a preferred size does not disturb the laid-out text. Each of the
 * three results has its own key, compared whenever it is asked for, so a field written directly is
 * noticed at the next query without any invalidation call.
 */
#include "platform/ui/Text.h"

#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// A key that was not filled by MakeKey equals nothing, not even another such key, so the first
// query has to generate.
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

// MakeKey goes through here too, so a different default font also changes the key.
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

// Must cover whatever GetGenerationSettings passes on: a setting added there but not here would
// leave stale results in the caches. The font is compared by address and not kept alive by the
// key.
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
    // Zero extents keep the rect's size out of the key, so resizing alone does not measure the
    // width again.
    CacheKey key = MakeKey(Vector2(0));
    if (!(key == _widthKey)) {
        _preferredWidth = _measure.GetPreferredWidth(text, GetGenerationSettings(Vector2(0)));
        _widthKey = std::move(key);
    }
    return _preferredWidth;
}

float Text::PreferredHeight() const {
    const float width = rectTransform() ? rectTransform()->rect().width : 0.f;
    // Only the width matters here: a rect 200 wide is measured with extents (200, 0), and a change
    // of its height alone keeps the cached value.
    CacheKey key = MakeKey(Vector2(width, 0));
    if (!(key == _heightKey)) {
        _preferredHeight = _measure.GetPreferredHeight(text, GetGenerationSettings(Vector2(width, 0)));
        _heightKey = std::move(key);
    }
    return _preferredHeight;
}

// Other texts need no new layout on a resize; cachedTextGenerator still sees the new extents
// through its key.
void Text::OnRectTransformDimensionsChange() {
    // A wrapped or best-fit text's height depends on its width.
    if (horizontalOverflow == HorizontalWrapMode::Wrap || resizeTextForBestFit) SetLayoutDirty();
}

} // namespace engine
