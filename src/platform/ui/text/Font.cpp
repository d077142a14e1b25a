/*
 * Reads font files with FreeType, measures text, shapes runs with HarfBuzz and packs rendered
 * glyphs into one texture per font. Plain characters go through GetAdvance, GetKerning and
 * GetAtlasGlyph by code point; shaped runs go through Shape, whose glyph indices feed
 * GetAtlasGlyphByIndex. Both atlas lookups end in RenderToAtlas on a cache miss. Advances and
 * glyphs are cached per character or index, size and boldness. The const methods still change
 * these caches, the atlas and the face's current size, so calls on one font must not overlap
 * across threads.
 */
#include "platform/ui/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <filesystem>
#include <vector>

#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/assets/Texture2D.h"

namespace engine {

// FreeType holds one active pixel size per face, and currentSize mirrors it to avoid needless
// resizing. Code that sets the size must update both, or later glyphs are measured or rendered at
// the wrong size.
struct Font::Face {
    FT_Face face = nullptr;
    int currentSize = -1;
    hb_font_t* shaper = nullptr; // made on first shaping, at the face's design units
};

// The order matters: the shaper refers to the face, and closing the library destroys the faces
// still open in it, so the library goes last.
Font::~Font() {
    for (Face* f : {_regular, _bold})
        if (f) {
            if (f->shaper) hb_font_destroy(f->shaper);
            FT_Done_Face(f->face);
            delete f;
        }
    if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

std::shared_ptr<Font> Font::LoadFromFile(const std::string& path, const std::string& boldPath) {
    std::shared_ptr<Font> font(new Font());
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Error("Font: FreeType could not start");
        return nullptr;
    }
    // Handed over before a face is opened, so the early return below still closes the library
    // through the destructor.
    font->_library = lib;
    auto open = [&](const std::string& file) -> Face* {
        FT_Face face = nullptr;
        // Bitmap-only fonts are refused, because the metrics below are scaled from design units.
        if (FT_New_Face(lib, file.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
            if (face) FT_Done_Face(face);
            return nullptr;
        }
        return new Face{face};
    };
    font->_regular = open(path);
    if (!font->_regular) {
        Log::Error("Font: cannot read '" + path + "' as a scalable font");
        return nullptr;
    }
    if (!boldPath.empty()) {
        font->_bold = open(boldPath);
        if (!font->_bold) Log::Warning("Font: cannot read bold face '" + boldPath + "'; bold is synthesised");
    }
    font->SetName(std::filesystem::path(path).stem().string());
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The open content pack's font; without a pack (tools, unit tests) the system's copy of
    // the same face. Read again when another pack is opened.
    namespace fs = std::filesystem;
    static std::string loadedFrom;
    static std::shared_ptr<Font> font;
    std::string dir;
    if (Content::IsOpen() && fs::exists(Content::Root() / "Resources/Fonts/DejaVuSans.ttf"))
        dir = (Content::Root() / "Resources/Fonts").string() + "/";
    else
        dir = "/usr/share/fonts/truetype/dejavu/";
    if (dir == loadedFrom) return font; // a failure was logged once
    // Texts may still hold the previous font (layout caches know it by address): keep it.
    static std::vector<std::shared_ptr<Font>> previous;
    if (font) previous.push_back(font);
    // Set before loading, so a failed load is not retried on each call; null is returned until the
    // directory changes.
    loadedFrom = dir;
    font = LoadFromFile(dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf");
    if (!font) Log::Error("Font: no default font in '" + dir + "'");
    return font;
}

// FreeType's descender is normally negative, hence the sign change. With 2000 units per em,
// ascender 1800 and descender -400, a size of 20 gives ascent 18 and descent 4.
Font::LineMetrics Font::GetLineMetrics(float pixelSize) const {
    FT_Face f = _regular->face;
    const float scale = f->units_per_EM > 0 ? pixelSize / f->units_per_EM : 0.f;
    return {f->ascender * scale, -f->descender * scale, f->height * scale};
}

float Font::Advance(Face* face, char32_t codepoint, int pixelSize) const {
    if (face->currentSize != pixelSize) {
        FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize));
        face->currentSize = pixelSize;
    }
    if (FT_Load_Char(face->face, codepoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return 0;
    // linearHoriAdvance is 16.16 fixed point, so dividing by 65536 gives fractional pixels: 655360
    // becomes 10. A character that fails to load counts as zero wide.
    return face->face->glyph->linearHoriAdvance / 65536.f;
}

float Font::GetAdvance(char32_t codepoint, int pixelSize, bool bold) const {
    if (pixelSize <= 0) return 0;
    // The low 32 bits hold the code point, the pixel size starts at bit 32 and bit 63 marks bold,
    // so each combination has its own entry.
    const std::uint64_t key = static_cast<std::uint64_t>(codepoint) | (static_cast<std::uint64_t>(pixelSize) << 32) |
                              (bold ? (1ull << 63) : 0ull);
    if (auto it = _advanceCache.find(key); it != _advanceCache.end()) return it->second;
    float advance;
    if (bold && _bold)
        advance = Advance(_bold, codepoint, pixelSize);
    else
        advance = Advance(_regular, codepoint, pixelSize) + (bold ? pixelSize * 0.06f : 0.f);
    _advanceCache.emplace(key, advance);
    return advance;
}

float Font::GetKerning(char32_t left, char32_t right, int pixelSize, bool bold) const {
    Face* face = (bold && _bold) ? _bold : _regular;
    FT_Face f = face->face;
    if (!FT_HAS_KERNING(f) || f->units_per_EM == 0) return 0;
    FT_Vector k{};
    // Unscaled kerning comes in design units, so it does not depend on the face's current size. A
    // value of -100 at 2000 units per em and size 20 gives -1 pixel.
    if (FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_UNSCALED, &k) != 0) return 0;
    return static_cast<float>(k.x) * pixelSize / f->units_per_EM;
}

// Glyph index 0 is the font's missing glyph. Only the regular face is asked, even for text that
// will be bold.
bool Font::HasCharacter(char32_t codepoint) const { return FT_Get_Char_Index(_regular->face, codepoint) != 0; }

namespace {

// Font files in the content pack load as fonts; a "<name>-Bold" file beside one is its bold
// face, so bold text keeps its proper glyph widths instead of synthesised ones.
std::shared_ptr<Object> LoadFontFile(const std::string& file, const std::string&, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path path(file);
    const fs::path bold = path.parent_path() / (path.stem().string() + "-Bold" + path.extension().string());
    std::error_code ec;
    // The error-code overloads make a missing bold file an ordinary false instead of an exception.
    // A symlinked bold file is passed over, leaving bold synthesised.
    const bool hasBold = fs::is_regular_file(bold, ec) && !fs::is_symlink(bold, ec);
    auto font = Font::LoadFromFile(file, hasBold ? bold.string() : std::string());
    if (!font) error = "not a scalable font";
    return font;
}

// Registration is a side effect of initialising this constant, whose value is not otherwise used.
[[maybe_unused]] const bool registered = [] {
    Resources::RegisterFileLoader(".ttf", LoadFontFile);
    Resources::RegisterFileLoader(".otf", LoadFontFile);
    return true;
}();

} // namespace

namespace {
constexpr int kAtlasSize = 1024;
constexpr int kGlyphPadding = 1; // keeps bilinear sampling from bleeding into neighbours
} // namespace

// Created on first use, so a font used only for measuring does not pay for 1024 * 1024 * 4 bytes,
// about 4 MB of pixels.
const std::shared_ptr<Texture2D>& Font::atlas() const {
    if (!_atlas) {
        _atlas = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize);
        _atlas->SetName(GetName() + " atlas");
        _atlas->filterMode = FilterMode::Bilinear;
        _atlas->wrapMode = TextureWrapMode::Clamp;
        // White everywhere: the glyph shader takes colour from the vertices and coverage from alpha.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
        for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        _atlas->SetRawPixels(kAtlasSize, kAtlasSize, std::move(pixels));
    }
    return _atlas;
}

// The ranges are the Unicode blocks Devanagari, Devanagari Extended and Vedic Extensions, ends
// included.
bool Font::NeedsShaping(char32_t c) {
    return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF);
}

std::vector<Font::ShapedGlyph> Font::Shape(const std::u32string& run, int pixelSize, bool bold) const {
    std::vector<ShapedGlyph> out;
    if (run.empty() || pixelSize <= 0) return out;
    Face* face = bold && _bold ? _bold : _regular;
    FT_Face f = face->face;
    if (!face->shaper) {
        hb_face_t* hbFace = hb_ft_face_create_referenced(f);
        face->shaper = hb_font_create(hbFace);
        // The shaper holds its own reference to the HarfBuzz face, so the local one can go.
        hb_face_destroy(hbFace);
        const int upem = f->units_per_EM > 0 ? f->units_per_EM : 1000;
        // Scaling to design units lets one shaper serve all pixel sizes; Shape converts the
        // results itself. An advance of 1000 at 2000 units per em and size 20 is 10 pixels.
        hb_font_set_scale(face->shaper, upem, upem);
    }
    const float scale = f->units_per_EM > 0 ? static_cast<float>(pixelSize) / f->units_per_EM : 0.f;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.data()), static_cast<int>(run.size()), 0,
                        static_cast<int>(run.size()));
    // Direction, script and language are derived from the text, so the run must already be in the
    // buffer, and shaping needs them set.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    out.reserve(count);
    // After shaping, the codepoint field holds a glyph index, no longer a character. The cluster
    // is an index into `run`.
    for (unsigned i = 0; i < count; ++i)
        out.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster), positions[i].x_advance * scale,
                       positions[i].x_offset * scale, positions[i].y_offset * scale});
    hb_buffer_destroy(buffer);
    return out;
}

Font::AtlasGlyph Font::GetAtlasGlyph(char32_t codepoint, int pixelSize, bool bold) const {
    // Sizes outside 1 to 512 give an invalid glyph and leave the cache untouched.
    if (pixelSize <= 0 || pixelSize > 512) return {};
    const std::uint64_t key = static_cast<std::uint64_t>(codepoint) | (static_cast<std::uint64_t>(pixelSize) << 32) |
                              (bold ? (1ull << 63) : 0ull);
    if (auto it = _atlasGlyphs.find(key); it != _atlasGlyphs.end()) return it->second;
    // Without a bold face the regular outline is rendered, yet stored separately under the bold
    // key.
    Face* face = bold && _bold ? _bold : _regular;
    return RenderToAtlas(key, face, FT_Get_Char_Index(face->face, codepoint), pixelSize);
}

Font::AtlasGlyph Font::GetAtlasGlyphByIndex(unsigned glyphIndex, int pixelSize, bool bold) const {
    if (pixelSize <= 0 || pixelSize > 512) return {};
    // Glyph indices share the cache with code points, told apart by bit 62.
    const std::uint64_t key = static_cast<std::uint64_t>(glyphIndex) | (static_cast<std::uint64_t>(pixelSize) << 32) |
                              (1ull << 62) | (bold ? (1ull << 63) : 0ull);
    if (auto it = _atlasGlyphs.find(key); it != _atlasGlyphs.end()) return it->second;
    return RenderToAtlas(key, bold && _bold ? _bold : _regular, glyphIndex, pixelSize);
}

// Packs glyphs left to right on shelves that stack downwards, each as tall as its tallest glyph.
// Callers check the cache first; this function renders unconditionally.
Font::AtlasGlyph Font::RenderToAtlas(std::uint64_t key, Face* face, unsigned glyphIndex, int pixelSize) const {
    AtlasGlyph glyph;
    if (face->currentSize != pixelSize) {
        FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize));
        face->currentSize = pixelSize;
    }
    if (FT_Load_Glyph(face->face, glyphIndex, FT_LOAD_RENDER) != 0) {
        _atlasGlyphs.emplace(key, glyph);
        return glyph;
    }
    const FT_GlyphSlot slot = face->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // Blank glyphs such as spaces are remembered as invalid, so they are not rendered again. The
    // copy below reads one coverage byte per pixel, which only the gray mode provides.
    if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        _atlasGlyphs.emplace(key, glyph);
        return glyph;
    }
    // Called for its side effect: the texture must exist before its pixels are edited.
    atlas();
    // At _shelfX 1000 a glyph 30 wide needs 1031 columns, so it opens a new shelf below the
    // tallest glyph of the current one.
    if (_shelfX + w + kGlyphPadding > kAtlasSize) {
        _shelfTop += _shelfHeight + kGlyphPadding;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (w + kGlyphPadding > kAtlasSize || _shelfTop + h + kGlyphPadding > kAtlasSize) {
        if (!_atlasFullLogged) Log::Warning("Font: the glyph atlas of '" + GetName() + "' is full; new glyphs are not drawn");
        _atlasFullLogged = true;
        return glyph; // not remembered: nothing changed that could make it fit later, but it costs little
    }
    // Requested only once the glyph is known to fit, so blank and rejected glyphs leave the
    // texture alone.
    std::vector<std::uint8_t>& pixels = _atlas->EditRawPixels();
    for (int row = 0; row < h; ++row) {
        // Bitmap rows run top-down, texture rows bottom-up.
        const int textureRow = kAtlasSize - 1 - (_shelfTop + row);
        // Rows are stepped by pitch because they can be padded beyond the glyph's width.
        const std::uint8_t* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* dst = pixels.data() + (static_cast<std::size_t>(textureRow) * kAtlasSize + _shelfX) * 4;
        // Only alpha is written; the white colour set at creation stays.
        for (int col = 0; col < w; ++col) dst[col * 4 + 3] = src[col];
    }
    glyph.valid = true;
    glyph.x = _shelfX;
    // The bottom edge counted from the texture's bottom: a glyph 20 high on the first shelf gets y
    // = 1024 - 20 = 1004 and fills rows 1004 to 1023.
    glyph.y = kAtlasSize - (_shelfTop + h);
    glyph.width = w;
    glyph.height = h;
    glyph.left = static_cast<float>(slot->bitmap_left);
    glyph.top = static_cast<float>(slot->bitmap_top);
    _shelfX += w + kGlyphPadding;
    _shelfHeight = std::max(_shelfHeight, h);
    _atlasGlyphs.emplace(key, glyph);
    return glyph;
}

} // namespace engine
