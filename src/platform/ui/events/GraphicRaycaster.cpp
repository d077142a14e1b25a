/*
 * Finds the graphics of one canvas under the pointer and reports them from the greatest depth
 * down. Raycast filters by state, padded rectangle and the graphic's own test, then sorts, drops
 * those facing away and fills in the results. The priority methods supply the values by which the
 * event system ranks hits from different canvases. A canvas without a camera is tested directly in
 * screen coordinates.
 */
#include "platform/ui/events/GraphicRaycaster.h"

#include <algorithm>
#include <unordered_map>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/ICanvasCamera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiServer.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

const ICanvasCamera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->GetCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    return (c && c->IsOverlay()) ? c->EffectiveSortingOrder() : INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (!c || !c->IsOverlay()) return INT_MIN;
    // Later registered root canvases draw later when nothing else tells them apart.
    const auto& all = UiServer::Get().Canvases();
    // The position in the server's list is the priority: the third root canvas gets 2 and beats
    // the first, which gets 0.
    const auto it = std::find(all.begin(), all.end(), c->rootCanvas());
    return it == all.end() ? 0 : static_cast<int>(it - all.begin());
}

const BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
    Canvas* c = canvas();
    if (!c) return this;
    Canvas* root = c->rootCanvas();
    // A nested canvas answers with its root's raycaster, so hits from both can be compared by
    // depth. If the root has none enabled, this one stands for itself.
    if (auto* r = root->GetComponent<GraphicRaycaster>(); r && r->isActiveAndEnabled()) return r;
    return this;
}

namespace {
// World matrices of the transforms one raycast visits; siblings share their parents' entries.
class MatrixCache {
public:
    // Works up through the parents and stores each matrix on the way back. The cache lives for a
    // single raycast, so moved transforms cannot leave stale entries. Returned references stay
    // valid as the map grows, because unordered_map does not move its elements.
    const Matrix4x4& World(const Transform* t) {
        if (auto it = _world.find(t); it != _world.end()) return it->second;
        // Translation * rotation * scale, built directly.
        Matrix4x4 local = glm::mat4_cast(t->localRotation());
        const Vector3 s = t->localScale();
        // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so
        // scale applies before rotation.
        local[0] *= s.x;
        local[1] *= s.y;
        local[2] *= s.z;
        local[3] = Vector4(t->localPosition(), 1.f);
        if (const Transform* p = t->parent()) local = World(p) * local;
        return _world.emplace(t, local).first->second;
    }

private:
    std::unordered_map<const Transform*, Matrix4x4> _world;
};
} // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    const ICanvasCamera* camera = c->GetCamera();
    const Vector2 point = eventData.position;
    if (!camera) {
        const Vector2 screen = UiServer::ScreenSize();
        // Points exactly on the screen edge still count.
        if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) return;
    }
    struct Hit {
        Graphic* graphic;
        Vector3 world;
    };
    std::vector<Hit> hits;
    MatrixCache matrices;
    for (Graphic* g : c->OrderedGraphics()) {
        // A negative depth excludes the graphic from hits.
        if (!g->IsAlive() || !g->raycastTarget || g->depth() < 0 || !g->isActiveAndEnabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Vector3 world;
        Vector2 local;
        // The inverse takes world space into the graphic's own space, where its rectangle is
        // axis-aligned even if the graphic is rotated.
        if (!RectTransformUtility::ScreenPointToLocalAndWorld(glm::affineInverse(matrices.World(rt)), point, camera, local, world))
            continue;
        const Rect r = rt->rect();
        const Vector4 pad = g->raycastPadding;
        // Padding is left, bottom, right, top, and positive values shrink the area. With xMin 0
        // and a left padding of 10, local x 5 misses; with -10, x -5 still hits.
        if (local.x < r.xMin() + pad.x || local.y < r.yMin() + pad.y || local.x > r.xMax() - pad.z || local.y > r.yMax() - pad.w)
            continue;
        if (!g->Raycast(point, camera)) continue;
        hits.push_back({g, world});
    }
    // Stable, so graphics of equal depth keep the canvas order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.graphic->depth() > b.graphic->depth(); });
    const Vector3 viewForward = camera ? camera->CameraRotation() * Vector3(0, 0, 1) : Vector3(0, 0, 1);
    const Vector3 viewOrigin = camera ? camera->ScreenPointToCanvasRay(point).origin : Vector3(point.x, point.y, 0);
    for (const Hit& h : hits) {
        const Vector3 graphicForward = h.graphic->transform()->rotation() * Vector3(0, 0, 1);
        // A graphic turned 180 degrees about its Y axis gives -1 and is dropped, as is one seen
        // exactly edge-on, which gives 0.
        if (ignoreReversedGraphics && glm::dot(viewForward, graphicForward) <= 0) continue;
        RaycastResult r;
        r.gameObject = h.graphic->gameObject();
        r.module = this;
        r.distance = camera ? glm::length(h.world - viewOrigin) : 0.f;
        // Counts on from hits other raycasters have already added, so the index is unique across
        // the whole list.
        r.index = static_cast<float>(results.size());
        r.depth = h.graphic->depth();
        r.sortingLayer = c->SortingLayerValue();
        r.sortingOrder = c->EffectiveSortingOrder();
        r.worldPosition = h.world;
        // Points against the graphic's forward axis, back towards a viewer in front of it.
        r.worldNormal = -graphicForward;
        r.screenPosition = point;
        results.push_back(r);
    }
}

} // namespace engine
