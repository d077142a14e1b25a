#pragma once
// A TrueType font read with FreeType, used for text metrics: glyph advances, kerning and line
// metrics at a pixel size, for the regular face and (when given) a bold face. Fonts are engine
// objects so content files can name them as assets ("font": "Fonts/DejaVuSans").

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Object.h"

namespace engine {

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

private:
    Font() = default;
    struct Face;
    float Advance(Face* face, char32_t codepoint, int pixelSize) const;
    void* _library = nullptr; // FT_Library
    Face* _regular = nullptr;
    Face* _bold = nullptr;
    mutable std::unordered_map<std::uint64_t, float> _advanceCache;
};

} // namespace engine
