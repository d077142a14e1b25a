#pragma once
// The driver of runs without a window: draws nothing, counts frames and keeps the last frame
// it was handed (plain data and names, so nothing dangles) for tests to read. Its draw-call
// count is the one the OpenGL driver would issue for the same frame.

#include <cstddef>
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
    void DrawFrame(const RenderFrame& frame) override;
    int lastDrawCalls() const override { return _lastDrawCalls; }

    int framesDrawn() const { return _framesDrawn; }
    const std::vector<ViewSummary>& lastViews() const { return _lastViews; }
    const RenderFrame& lastFrame() const { return _lastFrame; }
    int lastLiveParticles() const { return _lastFrame.liveParticles; }
    // The handles the server reported freed: the latest ones, between FreedKept and twice as
    // many (a long headless session does not keep every handle it ever freed).
    const std::vector<RenderHandle>& freedHandles() const { return _freed; }
    static constexpr std::size_t FreedKept = 4096;

private:
    int _framesDrawn = 0;
    int _lastDrawCalls = 0;
    std::vector<ViewSummary> _lastViews;
    RenderFrame _lastFrame;
    std::vector<RenderHandle> _freed;
};

} // namespace engine
