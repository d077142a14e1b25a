#pragma once
// What a render driver is given each frame and what it must do with it. The server gathers
// the state (cameras in depth order, each with the renderers it sees in drawing order, the
// scene settings and global shader values); the driver draws it. The headless driver draws
// nothing and records what it was handed; the OpenGL driver draws it into the window.

#include <string>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class RenderServer;

struct CameraView {
    Camera* camera = nullptr;
    std::vector<Renderer*> renderers; // in drawing order
};

struct RenderFrame {
    int frameCount = 0;
    std::vector<CameraView> views; // ascending camera depth
    int liveParticles = 0;
};

class RenderDriver {
public:
    virtual ~RenderDriver() = default;
    virtual const char* Name() const = 0;
    // Called once when the server starts the driver; false with `error` saying why makes
    // the server fall back to the next driver of its list.
    virtual bool Init(RenderServer& server, std::string& error) { return true; }
    virtual void DrawFrame(const RenderServer& server, const RenderFrame& frame) = 0;
    // Lets go of what Init took. Safe to call twice.
    virtual void Finish() {}
};

} // namespace engine
