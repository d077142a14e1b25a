#pragma once
// A text graphic: a string (optionally with rich-text tags) in a font, size and style, laid
// out in its rect. Its preferred size comes from the font's glyph metrics, so fitters and
// layout groups can size around it.

#include <memory>
#include <string>

#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/layout/LayoutInterfaces.h"
#include "platform/ui/text/TextGenerator.h"

namespace engine {

class Font;

class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    // The content pack's default font is used when none is set.
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool isRightToLeft = false;

    // Sets the text and marks layouts around it for rebuild when it changed.
    void SetText(std::string value);
    std::shared_ptr<Font> activeFont() const;
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The layout for the current rect (recomputed only when an input changed).
    const TextGenerator& cachedTextGenerator() const;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

    void OnRectTransformDimensionsChange() override;

    // One quad per visible glyph from the font's atlas, coloured as laid out.
    void PopulateMesh(UiMesh& mesh) const override;
    const Texture2D* mainTexture() const override;
    bool mainTextureIsAlphaOnly() const override { return true; }

private:
    struct CacheKey {
        std::string text;
        Font* font = nullptr;
        int fontSize = 0, style = 0, anchor = 0, hOverflow = 0, vOverflow = 0, minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        bool rich = false, bestFit = false, rtl = false, valid = false;
        Vector2 extents{0}, pivot{0};
        Color color;
        bool operator==(const CacheKey& o) const;
    };
    CacheKey MakeKey(Vector2 extents) const;
    mutable TextGenerator _generator;
    mutable TextGenerator _measure;
    mutable CacheKey _generatorKey;
    mutable CacheKey _widthKey, _heightKey;
    mutable float _preferredWidth = 0, _preferredHeight = 0;
};

} // namespace engine
