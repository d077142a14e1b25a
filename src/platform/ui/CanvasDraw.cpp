/*
 * Turns the enabled graphics of all canvases into screen-space triangles and batches for the
 * render driver. BuildCanvasDraws groups graphics by the canvas whose sorting they follow, orders
 * the groups back to front and has BuildCanvas fill one draw for each. BuildCanvas walks the
 * graphics by depth, keeping a stack of open masks that supplies the stencil references.
 * CanvasBuilder appends the triangles and merges neighbours that share their state.
 */
#include "platform/ui/CanvasDraw.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/assets/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/BaseMeshEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/ICanvasCamera.h"
#include "platform/ui/graphics/Mask.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiServer.h"

namespace engine {

namespace {

// Maps a point in an object's local plane to screen pixels, through the root canvas's camera if
// there is one.
struct ScreenMapper {
    const ICanvasCamera* camera = nullptr;
    Vector2 operator()(const Matrix4x4& localToWorld, Vector2 local) const {
        const Vector3 world(localToWorld * Vector4(local, 0.f, 1.f));
        if (!camera) return {world.x, world.y}; // overlay: world units are pixels
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
};

// A Mask counts when it and a graphic on its object are enabled: the graphic is its shape.
const Mask* ActiveMask(GameObject* go) {
    const Mask* mask = go->GetComponent<Mask>();
    if (!mask || !mask->isActiveAndEnabled()) return nullptr;
    for (const Graphic* g : go->GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) return mask;
    return nullptr;
}

// Masks around a graphic, outermost first, up to its root canvas. A mask's own graphic is
// its shape, not its content, so it is not inside its own mask.
void EnclosingMasks(const Graphic* g, const GameObject* root, std::vector<const GameObject*>& out) {
    out.clear();
    // Starts at the parent, which keeps a mask's own graphic out of its own mask.
    for (GameObject* go = g->gameObject()->Parent(); go; go = go->Parent()) {
        if (ActiveMask(go)) out.push_back(go);
        if (go == root) break;
    }
    // Collected from the inside out, but BuildCanvas compares the chain with its stack from the
    // outermost mask down.
    std::reverse(out.begin(), out.end());
}

// The screen rectangle the RectMask2Ds on and above the graphic leave; false when nothing is left.
bool ClipRect(const Graphic* g, const GameObject* root, const ScreenMapper& map, bool& clipped, Rect& clip) {
    clipped = false;
    for (GameObject* go = g->gameObject(); go; go = go->Parent()) {
        const RectMask2D* mask = go->GetComponent<RectMask2D>();
        if (mask && mask->isActiveAndEnabled()) {
            const Rect local = mask->canvasRect();
            const Matrix4x4 m = go->transform()->localToWorldMatrix();
            // All four corners are mapped because rotation or a camera can turn the rectangle. The
            // clip is their axis-aligned bounding box, so a rotated mask clips to a larger upright
            // area.
            const Vector2 corners[4] = {map(m, {local.x, local.y}), map(m, {local.x, local.yMax()}),
                                        map(m, {local.xMax(), local.yMax()}), map(m, {local.xMax(), local.y})};
            Vector2 lo = corners[0], hi = corners[0];
            for (const Vector2& c : corners) {
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
            }
            // Intersects with the masks found so far: x from 0 to 100 and x from 60 to 200 leave x
            // 60 and width 40.
            if (clipped) {
                lo = glm::max(lo, Vector2(clip.x, clip.y));
                hi = glm::min(hi, Vector2(clip.xMax(), clip.yMax()));
            }
            // Rectangles that do not overlap would give a negative size. Clamping it to zero lets
            // the final test report that nothing is left.
            clip = {lo.x, lo.y, std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)};
            clipped = true;
        }
        if (go == root) break;
    }
    return !clipped || (clip.width > 0 && clip.height > 0);
}

// Test draws ordinary content, Push draws a mask's shape when it opens, and Pop draws the same
// shape again when it closes.
enum class Stencil { Test, Push, Pop };

// Appends to a draw owned by the caller. Batches refer to ranges of the shared index list, so
// triangles must be added in the order they are to be drawn.
class CanvasBuilder {
public:
    explicit CanvasBuilder(UiCanvasDraw& draw) : _draw(draw) {}

    // Appends a graphic's triangles; the batch it joins must match texture, clip and stencil.
    void Add(const std::vector<UiVertex>& vertices, const std::vector<std::uint32_t>& indices, const Texture2D* texture,
             bool alphaTexture, bool clipped, const Rect& clip, Stencil stencil, int ref, bool colorWrite) {
        if (indices.empty()) return;
        // Mesh indices count from the mesh's own first vertex. With 4 vertices already in the
        // draw, index 2 becomes 6.
        const auto base = static_cast<std::uint32_t>(_draw.vertices.size());
        _draw.vertices.insert(_draw.vertices.end(), vertices.begin(), vertices.end());
        const int first = static_cast<int>(_draw.indices.size());
        for (std::uint32_t i : indices) _draw.indices.push_back(base + i);
        UiBatch batch;
        batch.texture = texture ? texture->handle() : 0;
        batch.textureVersion = texture ? texture->Version() : 0;
        batch.alphaTexture = alphaTexture;
        batch.firstIndex = first;
        batch.indexCount = static_cast<int>(indices.size());
        batch.clip = clipped;
        batch.clipRect = clipped ? clip : Rect{0, 0, 0, 0};
        batch.stencilWrite = stencil == Stencil::Push;
        batch.stencilPop = stencil == Stencil::Pop;
        batch.colorWrite = colorWrite;
        batch.stencilRef = ref;
        // Only the last batch is a candidate, since joining an earlier one would change the draw
        // order. Push and Pop batches stay separate because each changes the stencil state.
        if (!_draw.batches.empty() && stencil == Stencil::Test && Joins(_draw.batches.back(), batch)) {
            _draw.batches.back().indexCount += batch.indexCount;
            return;
        }
        _draw.batches.push_back(batch);
    }

private:
    static bool Joins(const UiBatch& a, const UiBatch& b) {
        // The texture version is compared as well as the handle, so content drawn with different
        // versions of one texture does not share a batch. Clip rectangles matter only when
        // clipping is on.
        return !a.stencilWrite && !a.stencilPop && a.texture == b.texture && a.textureVersion == b.textureVersion &&
               a.alphaTexture == b.alphaTexture && a.clip == b.clip && a.stencilRef == b.stencilRef &&
               (!a.clip || (a.clipRect.x == b.clipRect.x && a.clipRect.y == b.clipRect.y &&
                            a.clipRect.width == b.clipRect.width && a.clipRect.height == b.clipRect.height)) &&
               a.firstIndex + a.indexCount == b.firstIndex;
    }
    UiCanvasDraw& _draw;
};

// Keeps a mask's mapped triangles and clip until it closes, so that the Pop covers exactly what
// the Push covered.
struct OpenMask {
    const GameObject* object;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    bool clipped;
    Rect clip;
};

void BuildCanvas(const Canvas& sorting, const std::vector<const Graphic*>& graphics, UiCanvasDraw& draw) {
    CanvasBuilder builder(draw);
    const Canvas* root = sorting.rootCanvas();
    const GameObject* rootObject = root->gameObject();
    const ScreenMapper map{root->GetCamera()};
    UiMesh mesh;
    std::vector<UiVertex> vertices;
    std::vector<const GameObject*> chain;
    std::vector<OpenMask> open;
    // Closes masks from the innermost outwards until size remain. A Pop uses the count that
    // includes the mask being closed: the first mask is pushed with reference 0, its content tests
    // against 1, and it is popped with 1.
    const auto closeTo = [&](std::size_t size) {
        while (open.size() > size) {
            const OpenMask& m = open.back();
            builder.Add(m.vertices, m.indices, nullptr, false, m.clipped, m.clip, Stencil::Pop,
                        static_cast<int>(open.size()), false);
            open.pop_back();
        }
    };
    for (const Graphic* g : graphics) {
        if (!g->IsAlive() || !g->isActiveAndEnabled()) continue;
        EnclosingMasks(g, rootObject, chain);
        // Masks shared with the previous graphic stay open. With A and B open and a chain of A and
        // C, B is closed and A kept.
        std::size_t common = 0;
        while (common < open.size() && common < chain.size() && open[common].object == chain[common]) ++common;
        closeTo(common);
        // A mask opens only if all masks around it are open; otherwise its graphic is drawn as
        // ordinary content. This keeps the stack equal to a real chain of enclosing masks.
        const bool isMask = ActiveMask(g->gameObject()) != nullptr && open.size() == chain.size();
        bool clipped = false;
        Rect clip;
        // A mask goes on even when it is fully clipped or transparent. If it were skipped it would
        // never open, and its descendants would be drawn without its stencil.
        if (!ClipRect(g, rootObject, map, clipped, clip) && !isMask) continue;
        // Colour as drawn: the graphic's colour is in the vertices; the transition tint and the
        // canvas groups above multiply it.
        const Color tint = g->tintColor();
        const float alpha = g->GroupAlpha();
        if (!isMask && (alpha <= 0.f || tint.a <= 0.f)) continue;
        mesh.Clear();
        g->PopulateMesh(mesh);
        BaseMeshEffect::ApplyAll(*g, mesh);
        // A mask without triangles has no shape to draw, so it does not open either.
        if (mesh.indices.empty()) continue;
        const Matrix4x4 m = g->transform()->localToWorldMatrix();
        vertices.clear();
        vertices.reserve(mesh.vertices.size());
        for (const UiMesh::Vertex& v : mesh.vertices) {
            const Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a * alpha};
            vertices.push_back({map(m, v.position), v.uv, c});
        }
        const int ref = static_cast<int>(open.size());
        if (isMask) {
            const Mask* mask = g->gameObject()->GetComponent<Mask>();
            builder.Add(vertices, mesh.indices, g->mainTexture(), g->mainTextureIsAlphaOnly(), clipped, clip, Stencil::Push,
                        ref, mask->showMaskGraphic);
            // Stores copies, because the mesh and vertex buffers are reused for the next graphic.
            open.push_back({g->gameObject(), vertices, mesh.indices, clipped, clip});
            continue;
        }
        builder.Add(vertices, mesh.indices, g->mainTexture(), g->mainTextureIsAlphaOnly(), clipped, clip, Stencil::Test, ref,
                    true);
    }
    // Masks still open after the last graphic need their Pop too.
    closeTo(0);
}

} // namespace

void BuildCanvasDraws(UiServer& server, std::vector<UiCanvasDraw>& out) {
    out.clear();
    // Must come before the loops below, which rely on current graphic lists and depths.
    server.RefreshDrawOrderIfDirty();
    // Graphics gathered by the canvas whose sorting they follow, in hierarchy order.
    std::vector<std::pair<const Canvas*, std::vector<const Graphic*>>> groups;
    for (const Canvas* canvas : server.Canvases()) {
        if (!canvas->IsAlive() || !canvas->isActiveAndEnabled() || canvas->OrderedGraphics().empty()) continue;
        const Canvas* sorting = canvas->SortingCanvas();
        // Nested canvases without their own sorting land in the same group as the canvas they
        // follow, and so share one draw.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == sorting; });
        if (it == groups.end()) {
            groups.emplace_back(sorting, std::vector<const Graphic*>{});
            it = groups.end() - 1;
        }
        it->second.insert(it->second.end(), canvas->OrderedGraphics().begin(), canvas->OrderedGraphics().end());
    }
    // A group can hold the lists of several canvases one after another; sorting by depth
    // interleaves them into a single draw order.
    for (auto& [sorting, graphics] : groups)
        std::sort(graphics.begin(), graphics.end(), [](const Graphic* a, const Graphic* b) { return a->depth() < b->depth(); });
    // Camera canvases by their camera, overlays over them; then sorting layer and order, then
    // hierarchy order.
    const auto key = [](const std::pair<const Canvas*, std::vector<const Graphic*>>& group) {
        const Canvas* c = group.first;
        const ICanvasCamera* camera = c->GetCamera();
        // Compared from left to right, so any camera canvas comes before any overlay, whatever
        // their layers. Taking the front graphic is valid because canvases without graphics never
        // create a group, and after the sort it has the lowest depth.
        return std::make_tuple(camera ? 0 : 1, camera ? camera->CameraDepth() : 0.f, c->SortingLayerValue(), c->sortingOrder,
                               group.second.front()->depth());
    };
    // Stable, so groups with equal keys keep the order in which the server listed their canvases.
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    for (const auto& [sorting, graphics] : groups) {
        UiCanvasDraw& draw = out.emplace_back();
        draw.canvas = sorting->handle();
        draw.sortingOrder = sorting->sortingOrder;
        BuildCanvas(*sorting, graphics, draw);
        // The entry was added before its content was known, so it is taken back when nothing was
        // drawn.
        if (draw.batches.empty()) out.pop_back();
    }
}

} // namespace engine
