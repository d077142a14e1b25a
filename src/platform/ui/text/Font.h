#pragma once
// A TrueType font read with FreeType, used for text metrics: glyph advances, kerning and line
// metrics at a pixel size, for the regular face and (when given) a bold face. Fonts are engine
// objects so content files can name them as assets ("font": "Fonts/DejaVuSans").

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/objects/Object.h"

namespace engine {

class Texture2D;

class Font : public Object {
public:
    struct LineMetrics {
        float ascent = 0;     // above the baseline
        float descent = 0;    // below the baseline, positive
        float lineHeight = 0; // baseline to baseline
    };

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (with a logged error) when the file cannot be read as a font.
    static std::shared_ptr<Font> LoadFromFile(const std::string& path, const std::string& boldPath = {});
    // The open content pack's default UI font (the system's copy of the face when no pack is
    // open), loaded once per pack.
    static std::shared_ptr<Font> Default();

    const std::string& name() const { return GetName(); }
    bool hasBoldFace() const { return _bold != nullptr; }
    LineMetrics GetLineMetrics(float pixelSize) const;
    // Horizontal advance in pixels (bold without a bold face is widened a little).
    float GetAdvance(char32_t codepoint, int pixelSize, bool bold) const;
    float GetKerning(char32_t left, char32_t right, int pixelSize, bool bold) const;
    bool HasCharacter(char32_t codepoint) const;

    // Scripts whose letters join, reorder or stack (Devanagari): one character is not one
    // glyph, so their runs go through the shaper instead of the per-character path.
    static bool NeedsShaping(char32_t codepoint);
    // One glyph of a shaped run: the font's glyph index, the run character it starts from
    // (its cluster), and its advance and offset in pixels (y up).
    struct ShapedGlyph {
        unsigned glyphIndex = 0;
        int cluster = 0;
        float advance = 0;
        float xOffset = 0, yOffset = 0;
    };
    // Shapes a run of one style with HarfBuzz, in visual order.
    std::vector<ShapedGlyph> Shape(const std::u32string& run, int pixelSize, bool bold) const;

    // A glyph's bitmap in the font's atlas: its pixel rectangle there and where it sits
    // relative to the pen on the baseline (left, top, in pixels, y up).
    struct AtlasGlyph {
        bool valid = false; // false for blank glyphs (spaces) and when the atlas is full
        int x = 0, y = 0, width = 0, height = 0; // in the atlas, y from the bottom
        float left = 0, top = 0;
    };
    // Rendered into the atlas on first use; the atlas texture changes version when it does.
    AtlasGlyph GetAtlasGlyph(char32_t codepoint, int pixelSize, bool bold) const;
    // The same for a glyph found by shaping (by the font's glyph index).
    AtlasGlyph GetAtlasGlyphByIndex(unsigned glyphIndex, int pixelSize, bool bold) const;
    // White pixels whose alpha is the glyphs' coverage.
    const std::shared_ptr<Texture2D>& atlas() const;

private:
    Font() = default;
    struct Face;
    float Advance(Face* face, char32_t codepoint, int pixelSize) const;
    AtlasGlyph RenderToAtlas(std::uint64_t key, Face* face, unsigned glyphIndex, int pixelSize) const;
    void* _library = nullptr; // FT_Library
    Face* _regular = nullptr;
    Face* _bold = nullptr;
    mutable std::unordered_map<std::uint64_t, float> _advanceCache;
    mutable std::unordered_map<std::uint64_t, AtlasGlyph> _atlasGlyphs;
    mutable std::shared_ptr<Texture2D> _atlas;
    mutable int _shelfX = 0, _shelfTop = 0, _shelfHeight = 0; // packing, rows from the top
    mutable bool _atlasFullLogged = false;
};

} // namespace engine
