#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the bottom up (as texture
// coordinates run). Loaded from PNG files or bytes; the OpenGL driver uploads the pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/render/RenderResources.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

class Texture2D : public Object {
public:
    Texture2D() = default;
    Texture2D(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    // Resizes and clears to transparent black.
    void Reinitialize(int width, int height);

    // Decodes PNG bytes into this texture. On failure the texture keeps its old pixels and an
    // error naming the texture is logged.
    bool LoadImage(const std::vector<std::uint8_t>& pngBytes);
    // Reads a PNG file; nullptr (and a logged error) when it cannot be read or decoded.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    std::vector<std::uint8_t> EncodeToPNG() const;

    // Out-of-range coordinates are clamped, so a read never leaves the pixel array; an empty
    // texture reads transparent black.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<std::uint8_t>& RawPixels() const { return _pixels; }
    // RGBA rows from the bottom up; false (texture unchanged) when the size does not match.
    bool SetRawPixels(int width, int height, std::vector<std::uint8_t> pixels);
    // The pixels to change in place (glyph atlases); counts as a change. Keep the size.
    std::vector<std::uint8_t>& EditRawPixels() {
        Touch();
        return _pixels;
    }
    // Bumped on every change so a driver knows when to upload again.
    unsigned Version() const { return _version; }
    RenderHandle handle() const { return _handle.get(); }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

private:
    void Touch() {
        ++_version;
        RenderResources::NoteChanged(_handle.get());
    }
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    unsigned _version = 1;
    RenderResourceId _handle{RenderResourceKind::Texture, this};
};

} // namespace engine
