#include "platform/render/HeadlessRenderDriver.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {

void HeadlessRenderDriver::DrawFrame(const RenderServer& server, const RenderFrame& frame) {
    ++_framesDrawn;
    _lastLiveParticles = frame.liveParticles;
    _lastViews.clear();
    for (const CameraView& view : frame.views) {
        ViewSummary summary;
        summary.cameraName = view.camera ? view.camera->GetName() : std::string();
        for (const Renderer* r : view.renderers) summary.rendererNames.push_back(r->GetName());
        _lastViews.push_back(std::move(summary));
    }
}

} // namespace engine
