/*
 * Groups a view's draw list into batches and counts the calls a frame takes: sky, item batches and
 * canvas batches.
 */
#include "platform/render/RenderDriver.h"

namespace engine {

namespace {
// Only mesh items can match, so each particle item stays in a batch of its own. The model matrix
// is left out, since instances differ in it.
bool SameDraw(const DrawItem& a, const DrawItem& b) {
    return a.kind == DrawKind::Mesh && b.kind == DrawKind::Mesh && a.state.instancing && b.state.instancing &&
           a.mesh == b.mesh && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount &&
           a.state.material == b.state.material && a.state.materialVersion == b.state.materialVersion &&
           a.state.texture == b.state.texture && a.state.program == b.state.program &&
           a.state.blend == b.state.blend;
}
} // namespace

std::vector<DrawBatch> BatchDrawItems(const std::vector<DrawItem>& items) {
    std::vector<DrawBatch> batches;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // Only neighbours join, which keeps the drawing order: items A A B A give the batches {0,
        // 2}, {2, 1} and {3, 1}.
        if (!batches.empty() && SameDraw(items[batches.back().first], items[i])) ++batches.back().count;
        else batches.push_back({i, 1});
    }
    return batches;
}

int CountDrawCalls(const RenderFrame& frame) {
    int calls = 0;
    for (const RenderView& view : frame.views) {
        if (view.clearFlags == 1 && frame.settings.skybox) ++calls; // the sky
        // A particle item without live quads costs no call.
        for (const DrawBatch& batch : BatchDrawItems(view.items))
            if (view.items[batch.first].kind != DrawKind::Particles ||
                !view.particles[view.items[batch.first].particleBatch].quads.empty())
                ++calls;
    }
    for (const UiCanvasDraw& canvas : frame.canvases) calls += static_cast<int>(canvas.batches.size());
    return calls;
}

} // namespace engine
