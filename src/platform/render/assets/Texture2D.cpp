#include "platform/render/assets/Texture2D.h"

#include <png.h>

#include "platform/render/assets/PngCheck.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/basics/Log.h"

namespace engine {

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
} // namespace

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

void Texture2D::Reinitialize(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
    Touch();
}

bool Texture2D::SetRawPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Texture2D: " + std::to_string(pixels.size()) + " bytes are not " + std::to_string(width) + " x " +
                   std::to_string(height) + " RGBA pixels");
        return false;
    }
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    Touch();
    return true;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& pngBytes) {
    // The structure is checked before libpng sees a byte: a damaged file is named with what is
    // wrong with it, and only well-formed chunks reach the decoder.
    const PngCheckResult check = CheckPng(pngBytes.data(), pngBytes.size());
    if (!check.ok()) {
        Log::Error("Texture2D: cannot decode PNG '" + GetName() + "': " + check.error);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, pngBytes.data(), pngBytes.size())) {
        Log::Error("Texture2D: cannot decode PNG '" + GetName() + "': " + std::string(image.message));
        png_image_free(&image);
        return false;
    }
    // The header alone decides how much memory decoding takes: a few bytes can declare a
    // picture of gigabytes. Refuse sides beyond what a phone's GPU takes, and pictures whose data
    // at their own depth is more than the compressed chunks could possibly hold (deflate packs
    // at most about 1:1032). The bound is on the stored depth, not on the RGBA the decoder
    // makes: a large one-bit or palette picture packs far tighter than its RGBA size.
    constexpr png_uint_32 kMaxSide = 8192;
    if (image.width > kMaxSide || image.height > kMaxSide || check.InflatedBytes() > check.dataBytes * 1100 + 4096) {
        Log::Error("Texture2D: cannot decode PNG '" + GetName() + "': it declares " + std::to_string(image.width) + "x" +
                   std::to_string(image.height) + " pixels, more than " +
                   (image.width > kMaxSide || image.height > kMaxSide ? std::string("8192x8192")
                                                                      : std::string("its data can hold")));
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A negative row stride stores the last PNG row first, so row 0 is the bottom of the picture.
    const int stride = -static_cast<int>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        Log::Error("Texture2D: cannot decode PNG '" + GetName() + "': " + image.message);
        png_image_free(&image);
        return false;
    }
    _width = static_cast<int>(image.width);
    _height = static_cast<int>(image.height);
    _pixels = std::move(pixels);
    Touch();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture2D: cannot open '" + path + "'");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = std::make_shared<Texture2D>();
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    texture->SetName(name);
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (_width == 0 || _height == 0) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;
    const int stride = -static_cast<int>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, _pixels.data(), stride, nullptr)) return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, _pixels.data(), stride, nullptr)) return {};
    out.resize(size);
    return out;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (_width == 0 || _height == 0) return Color::Clear();
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    Touch();
}

} // namespace engine
