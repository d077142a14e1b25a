/*
 * Records each frame in place of drawing it: keeps a copy, counts its draw calls with the shared
 * CountDrawCalls and adds the freed handles to a bounded history. The view summaries are rebuilt
 * on each call and hold the last frame only.
 */
#include "platform/render/HeadlessRenderDriver.h"

#include "platform/render/scene/Camera.h"
#include "platform/render/renderers/Renderer.h"

namespace engine {

void HeadlessRenderDriver::DrawFrame(const RenderFrame& frame) {
    ++_framesDrawn;
    _lastFrame = frame;
    _lastDrawCalls = CountDrawCalls(frame);
    _freed.insert(_freed.end(), frame.freed.begin(), frame.freed.end());
    // Trimming waits until more than 8192 handles are held and then keeps the newest 4096, so the
    // costly erase at the front stays rare.
    if (_freed.size() > 2 * FreedKept)
        _freed.erase(_freed.begin(), _freed.end() - static_cast<std::ptrdiff_t>(FreedKept));
    _lastViews.clear();
    for (const RenderView& view : frame.views) {
        ViewSummary summary;
        // The objects are alive while the frame is handed over; names are copied now.
        if (const Camera* camera = RenderResources::FindCamera(view.camera)) summary.cameraName = camera->GetName();
        for (const DrawItem& item : view.items)
            if (const Renderer* r = RenderResources::FindInstance(item.instance)) summary.rendererNames.push_back(r->GetName());
        _lastViews.push_back(std::move(summary));
    }
}

} // namespace engine
