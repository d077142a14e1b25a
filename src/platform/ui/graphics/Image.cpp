/*
 * Builds the mesh of a sprite drawn whole, in nine slices, tiled or partly filled. PopulateMesh
 * takes the rect from GetDrawingRect, which has already applied the aspect ratio and straight
 * fills, and hands it to the builder for the type. Sizes in sprite pixels are divided by
 * pixelsPerUnit, so preferred sizes, borders and tiles agree in scale. Without a sprite the
 * texture rect is the whole 0 to 1 square, and sliced and tiled images become one plain quad.
 */
#include "platform/ui/graphics/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/assets/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Sprite pixels per canvas unit: a sprite of 200 on a canvas with reference 100 and multiplier 1
// gives 2, so 64 pixels cover 32 units. Results of zero or less become 1, because callers divide
// by it.
float Image::pixelsPerUnit() const {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    float reference = 100;
    if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
    const float ppu = (reference > 0 ? m.pixelsPerUnit / reference : 1.f) * pixelsPerUnitMultiplier;
    return ppu > 0 ? ppu : 1.f;
}

void Image::SetNativeSize() {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    RectTransform* rt = rectTransform();
    if (!rt || m.size.x <= 0 || m.size.y <= 0) return;
    const float ppu = pixelsPerUnit();
    rt->SetLayout(rt->anchorMin(), rt->anchorMin(), rt->anchoredPosition(), m.size / ppu);
    SetAllDirty();
}

float Image::PreferredWidth() const {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    if (!activeSprite()) return 0;
    // The middle can stretch or repeat, so only the left and right borders need room: 12 + 12
    // pixels at 2 per unit prefer 12 units.
    if (type == Type::Sliced || type == Type::Tiled) return (m.border.x + m.border.z) / pixelsPerUnit();
    return m.size.x / pixelsPerUnit();
}

float Image::PreferredHeight() const {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    if (!activeSprite()) return 0;
    if (type == Type::Sliced || type == Type::Tiled) return (m.border.y + m.border.w) / pixelsPerUnit();
    return m.size.y / pixelsPerUnit();
}

// Fits the aspect ratio first, then cuts straight fills, so the fill amount is a share of the
// visible sprite. A square sprite in a 200 by 100 rect shrinks to 100 wide, moved right by 50 at
// pivot 0.5; a horizontal fill of 0.25 leaves 25. Radial fills are cut later, in RadialMesh.
Rect Image::GetDrawingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    if (preserveAspect && (type == Type::Simple || type == Type::Filled) && m.size.x > 0 && m.size.y > 0 && r.width > 0 &&
        r.height > 0) {
        const float spriteRatio = m.size.x / m.size.y;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = rt->pivot();
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    if (type == Type::Filled && (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
        const float amount = FillAmountClamped();
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * amount;
            if (fillOrigin == 1) r.x += r.width - w;
            r.width = w;
        } else {
            const float h = r.height * amount;
            if (fillOrigin == 1) r.y += r.height - h;
            r.height = h;
        }
    }
    return r;
}

const Texture2D* Image::mainTexture() const {
    const auto& s = activeSprite();
    return s && s->texture ? s->texture.get() : nullptr;
}

namespace {
// The point of `uv` that corresponds to `p` of `r`.
Vector2 MapUv(Vector2 p, const Rect& r, const Rect& uv) {
    const float tx = r.width != 0 ? (p.x - r.x) / r.width : 0, ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}
} // namespace

void Image::PopulateMesh(UiMesh& mesh) const {
    const auto& s = activeSprite();
    const Rect uv = s ? s->TextureRect() : Rect{0, 0, 1, 1};
    Rect r = GetDrawingRect();
    if (type == Type::Filled) {
        const float amount = FillAmountClamped();
        // Must stay ahead of the divisions by `amount` below.
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            // The drawing rect is already cut; the texture is cut the same way.
            Rect full = r;
            if (fillMethod == FillMethod::Horizontal) {
                // Undoes the cut to find the uncut rect: a width of 25 at 0.25 was 100. With
                // origin 1 the right edges line up, so the last quarter of the texture shows, not
                // the first.
                full.width = r.width / amount;
                if (fillOrigin == 1) full.x = r.x + r.width - full.width;
            } else {
                full.height = r.height / amount;
                if (fillOrigin == 1) full.y = r.y + r.height - full.height;
            }
            const Vector2 a = MapUv({r.x, r.y}, full, uv), b = MapUv({r.xMax(), r.yMax()}, full, uv);
            mesh.AddRect(r, {a.x, a.y, b.x - a.x, b.y - a.y}, color);
            return;
        }
        RadialMesh(mesh, r, uv);
        return;
    }
    if (type == Type::Sliced && s) return SlicedMesh(mesh, r, uv);
    if (type == Type::Tiled && s) return TiledMesh(mesh, r, uv);
    SimpleMesh(mesh, r, uv);
}

void Image::SimpleMesh(UiMesh& mesh, const Rect& r, const Rect& uv) const { mesh.AddRect(r, uv, color); }

void Image::SlicedMesh(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    const Vector4 border = m.border;
    if (border == Vector4(0) || m.size.x <= 0 || m.size.y <= 0) return SimpleMesh(mesh, r, uv);
    const float ppu = pixelsPerUnit();
    // Borders in canvas units, shrunk together when the rect is smaller than both of them.
    Vector4 b = border / ppu;
    // Borders of 30 + 30 in a rect 40 wide scale by 40 / 60 to 20 each, leaving no middle. The
    // texture coordinates below keep the full border, so its picture is squeezed rather than cut.
    const float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.f;
    const float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.f;
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    const float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {uv.x, uv.x + uv.width * border.x / m.size.x, uv.x + uv.width * (1 - border.z / m.size.x), uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * border.y / m.size.y, uv.y + uv.height * (1 - border.w / m.size.y), uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            mesh.AddRect({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]},
                         color);
        }
}

void Image::TiledMesh(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    const SpriteMetrics m = GetSpriteMetrics(activeSprite());
    const float ppu = pixelsPerUnit();
    const Vector2 tile = m.size / ppu;
    // A tile too small for the rect (or no size at all) would make millions of quads.
    if (tile.x <= 0 || tile.y <= 0 || (r.width / tile.x) * (r.height / tile.y) > 10000.f) return SimpleMesh(mesh, r, uv);
    // Tiles start at the lower-left corner: a width of 100 with tiles of 40 gives 40, 40 and 20,
    // the last with half the sprite. The 1e-4 margin stops rounding from adding a sliver at the
    // end.
    for (float y = r.y; y < r.yMax() - 1e-4f; y += tile.y)
        for (float x = r.x; x < r.xMax() - 1e-4f; x += tile.x) {
            const float w = std::min(tile.x, r.xMax() - x), h = std::min(tile.y, r.yMax() - y);
            // A cut tile shows the matching part of the sprite, not a squeezed whole one.
            mesh.AddRect({x, y, w, h}, {uv.x, uv.y, uv.width * w / tile.x, uv.height * h / tile.y}, color);
        }
}

void Image::RadialMesh(UiMesh& mesh, const Rect& r, const Rect& uv) const {
    // The filled part is the rect seen from a centre point through a swept angle: a fan of
    // triangles from the centre through the sweep's end points and every rect corner inside it.
    Vector2 centre = r.center();
    // Angles are in degrees, counter-clockwise from the right, so a clockwise fill subtracts. The
    // tables hold the clockwise start: for the bottom edge, 180 runs over the top to 0.
    float start = 0, sweep = 360;
    const float amount = FillAmountClamped();
    const int origin = fillOrigin & 3;
    if (fillMethod == FillMethod::Radial360) {
        static const float starts[4] = {270, 0, 90, 180}; // bottom, right, top, left
        start = starts[origin];
        sweep = 360 * amount;
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}; // bottom, left, top, right
        static const float starts[4] = {180, 90, 0, 270};
        centre = {r.x + r.width * edges[origin].x, r.y + r.height * edges[origin].y};
        start = starts[origin];
        sweep = 180 * amount;
    } else {
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}}; // bottom-left, top-left, top-right, bottom-right
        static const float starts[4] = {90, 0, 270, 180};
        centre = {r.x + r.width * corners[origin].x, r.y + r.height * corners[origin].y};
        start = starts[origin];
        sweep = 90 * amount;
    }
    // A counter-clockwise part fill starts from the other end of the clockwise one's range.
    const float full = fillMethod == FillMethod::Radial360 ? 360.f : fillMethod == FillMethod::Radial180 ? 180.f : 90.f;
    // For the bottom edge that turns 180 into 0. A full circle has the same start either way.
    if (!fillClockwise && full < 360.f) start -= full;
    // Follows a ray from the centre to the first side it meets, the smallest t. Directions within
    // 1e-6 of an axis count as parallel to it; otherwise rounding could stop a ray along the
    // centre's own edge at length zero.
    const auto boundary = [&](float degrees) {
        const Vector2 d{std::cos(degrees * math::Deg2Rad), std::sin(degrees * math::Deg2Rad)};
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
        return centre + d * std::max(t, 0.f);
    };
    const float from = start;
    const float to = from + (fillClockwise ? -sweep : sweep);
    std::vector<std::pair<float, Vector2>> points; // (progress along the sweep, point)
    points.emplace_back(0.f, boundary(from));
    points.emplace_back(sweep, boundary(to));
    const Vector2 cornerPoints[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (const Vector2& c : cornerPoints) {
        const Vector2 d = c - centre;
        // The centre's own corner has no direction, and the hub vertex covers it already.
        if (glm::length(d) < 1e-5f) continue;
        const float angle = std::atan2(d.y, d.x) * math::Rad2Deg;
        // Adding 720 keeps fmod's input positive, as its result takes the input's sign. Filling a
        // square clockwise around its middle from 270, the lower-left corner at -135 gives 405 +
        // 720 = 1125, which leaves 45.
        const float progress = std::fmod((angle - from) * (fillClockwise ? -1.f : 1.f) + 720.f, 360.f);
        // Corners at either end of the sweep are left out, as the boundary points already stand
        // there.
        if (progress > 1e-4f && progress < sweep - 1e-4f) points.emplace_back(progress, c);
    }
    // The fan joins neighbours, so the points must be in sweep order: n points give n - 1
    // triangles around the hub.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::uint32_t hub = mesh.AddVertex(centre, MapUv(centre, r, uv), color);
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::uint32_t v = mesh.AddVertex(points[i].second, MapUv(points[i].second, r, uv), color);
        if (i > 0) mesh.AddTriangle(hub, previous, v);
        previous = v;
    }
}

} // namespace engine
