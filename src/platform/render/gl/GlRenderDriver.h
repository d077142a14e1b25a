#pragma once
// Draws the render server's frames with OpenGL 3.3 core into a window's context, at the
// screen's size with the quality settings' sample count. A frame the size of the window goes
// straight into it, or, multisampled, is resolved into it; otherwise it is drawn (and resolved)
// into an off-screen target and copied to the window once. Frames kept for reading back
// (screenshots, tests) always go through the off-screen target.
// GPU copies of meshes and textures are kept by handle and version and dropped when the
// server reports their handles freed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderDriver.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlSurface.h"

namespace engine {

class Texture2D;

struct GlRenderOptions {
    // Samples per pixel: -1 takes the quality settings' count each frame; 0 or 1: none. Clamped
    // to what the context offers.
    int msaaSamples = -1;
    // Every frame stays readable through ReadPixels (it is drawn off-screen, then copied).
    bool keepFrames = false;
};

class GlRenderDriver : public RenderDriver {
public:
    explicit GlRenderDriver(std::shared_ptr<GlSurface> surface, GlRenderOptions options = {});
    ~GlRenderDriver() override;

    const char* Name() const override { return "OpenGL"; }
    bool Init(RenderServer& server, std::string& error) override;
    void DrawFrame(const RenderFrame& frame) override;
    void Finish() override;
    int lastDrawCalls() const override { return _drawCalls; }

    // The last frame's pixels (RGBA, rows from the bottom), or nullptr when no frame was drawn
    // since frames are kept.
    std::shared_ptr<Texture2D> ReadPixels();
    void SetKeepFrames(bool keep);
    bool keepFrames() const { return _options.keepFrames; }
    // The samples of the last frame (0: none).
    int msaaSamples() const { return _samples; }
    // Whether the last frame went straight into the window, and how many copies it took there.
    bool drewIntoWindow() const { return _drewIntoWindow; }
    int lastCopies() const { return _copies; }
    int cachedMeshCount() const { return static_cast<int>(_meshes.size()); }
    int cachedTextureCount() const { return static_cast<int>(_textures.size()); }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        unsigned version = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        unsigned version = 0;
    };
    int SamplesFor(const RenderFrame& frame) const;
    // The multisampled target (samples > 0) and the single-sample one (resolve) at this size.
    bool EnsureTargets(int width, int height, int samples, bool resolve);
    void ReleaseTargets();
    const GpuMesh* MeshFor(RenderHandle handle, unsigned version);
    unsigned TextureFor(RenderHandle handle, unsigned version);
    void SetSceneUniforms(const GlProgram& program, const RenderFrame& frame, const RenderView& view);
    void DrawView(const RenderFrame& frame, const RenderView& view);
    void DrawSky(const RenderFrame& frame, const RenderView& view);
    void DrawParticles(const RenderFrame& frame, const RenderView& view, const DrawItem& item);
    void DrawCanvas(const RenderFrame& frame, const UiCanvasDraw& canvas);
    void ApplyBlend(BlendMode mode);

    std::shared_ptr<GlSurface> _surface;
    GlRenderOptions _options;
    bool _ready = false;
    GlPrograms _programs;
    int _maxSamples = 0;
    int _samples = 0;
    int _targetSamples = 0;
    unsigned _msaaColorFormat = 0;
    bool _windowHasDepthStencil = false;
    bool _windowResolveFails = false;
    bool _drewIntoWindow = false;
    int _copies = 0;
    int _width = 0, _height = 0;
    unsigned _msaaFbo = 0, _msaaColor = 0, _msaaDepth = 0;
    unsigned _fbo = 0, _color = 0, _depth = 0;
    unsigned _instanceVbo = 0;
    unsigned _dynamicVao = 0, _dynamicVbo = 0, _dynamicEbo = 0; // particles
    unsigned _uiVao = 0, _uiVbo = 0, _uiEbo = 0;
    unsigned _emptyVao = 0;
    unsigned _white = 0;
    int _swapInterval = -1;
    int _drawCalls = 0;
    bool _hasFrame = false;
    std::unordered_map<RenderHandle, GpuMesh> _meshes;
    std::unordered_map<RenderHandle, GpuTexture> _textures;
    std::vector<float> _instanceData;
    std::vector<float> _scratchVertices;
    std::vector<std::uint32_t> _scratchIndices;
};

} // namespace engine
