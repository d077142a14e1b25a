#pragma once
// The driver of runs without a window: draws nothing, counts frames and keeps the last frame
// it was handed (as plain numbers and names, so nothing dangles) for tests to read.

#include <string>
#include <vector>

#include "platform/render/RenderDriver.h"

namespace engine {

class HeadlessRenderDriver : public RenderDriver {
public:
    struct ViewSummary {
        std::string cameraName;
        std::vector<std::string> rendererNames; // in drawing order
    };

    const char* Name() const override { return "Headless"; }
    void DrawFrame(const RenderServer& server, const RenderFrame& frame) override;

    int framesDrawn() const { return _framesDrawn; }
    const std::vector<ViewSummary>& lastViews() const { return _lastViews; }
    int lastLiveParticles() const { return _lastLiveParticles; }

private:
    int _framesDrawn = 0;
    std::vector<ViewSummary> _lastViews;
    int _lastLiveParticles = 0;
};

} // namespace engine
