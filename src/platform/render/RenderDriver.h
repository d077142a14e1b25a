#pragma once
// What a render driver is given each frame and what it must do with it. The server gathers
// plain data: per camera a view with its matrices and a draw list in drawing order (handles of
// mesh, material and renderer instance, a world matrix, a sort key and the material state),
// the scene's lights and settings, the UI canvases after the views, and the handles freed
// since the last frame. A driver keeps its own copies (GPU buffers, textures) keyed by handle
// and version, and looks the live object up through RenderResources only to upload it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"
#include "platform/render/RenderResources.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/assets/Shader.h"

namespace engine {

class RenderServer;
enum class CameraClearFlags;
enum class LightType;

enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };

// Everything the driver needs of a material to draw with it.
struct MaterialState {
    RenderHandle material = 0;
    unsigned materialVersion = 0;
    ShaderProgram program = ShaderProgram::Lit;
    BlendMode blend = BlendMode::Opaque;
    int renderQueue = 2000;
    Color color = Color::White();
    RenderHandle texture = 0; // 0: none (white)
    unsigned textureVersion = 0;
    bool instancing = true; // identical mesh + material pairs may share one draw
};

enum class DrawKind : std::uint8_t { Mesh, Particles };

struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    RenderHandle instance = 0; // the renderer
    RenderHandle mesh = 0;
    unsigned meshVersion = 0;
    int firstIndex = 0, indexCount = 0; // the sub-mesh's triangles (indices into the mesh)
    int particleBatch = -1; // into RenderView::particles for DrawKind::Particles
    Matrix4x4 model{1.f};
    std::uint64_t sortKey = 0;
    float distance = 0.f; // from the eye, for fog and sorting
    MaterialState state;
};

// Live particles of one system, world positions, drawn as quads facing the camera.
struct ParticleBatch {
    struct Quad {
        Vector3 position;
        float size;
        Color color;
    };
    std::vector<Quad> quads;
};

struct RenderView {
    RenderHandle camera = 0;
    Matrix4x4 view{1.f}, projection{1.f};
    Vector3 eye{0};
    Vector3 right{1, 0, 0}, up{0, 1, 0};
    Rect pixelRect{0, 0, 0, 0};
    int clearFlags = 2; // CameraClearFlags
    Color background = Color::Black();
    std::vector<DrawItem> items; // in drawing order
    std::vector<ParticleBatch> particles;
    // Which list the server last wrote into `items` (0: none). A frame built into again with
    // the same stamp gets only what changed since written over.
    std::uint64_t listStamp = 0;
};

struct LightItem {
    RenderHandle light = 0;
    int type = 1; // LightType
    Color color = Color::White();
    float intensity = 1.f;
    Vector3 position{0};
    Vector3 direction{0, 0, 1}; // where the light shines
    float range = 10.f;
    float spotAngle = 30.f;
};

// UI: one canvas's triangles in drawing order, cut into batches that share a texture, a clip
// rectangle and a stencil state. Positions are in screen pixels from the bottom-left corner.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};
struct UiBatch {
    RenderHandle texture = 0; // 0: white
    unsigned textureVersion = 0;
    bool alphaTexture = false; // the texture's alpha is coverage (glyph atlas), colour comes from the vertex
    int firstIndex = 0, indexCount = 0;
    bool clip = false;
    Rect clipRect{0, 0, 0, 0}; // screen pixels
    // Stencil masks: a batch that raises the stencil inside its shape where it equals
    // `stencilRef`, one that lowers it again where it equals `stencilRef`, or one drawn only
    // where the stencil equals `stencilRef`.
    bool stencilWrite = false;
    bool stencilPop = false; // takes a mask's shape out again after its children
    bool colorWrite = true; // a mask may hide its own graphic
    int stencilRef = 0;
};
struct UiCanvasDraw {
    RenderHandle canvas = 0;
    int sortingOrder = 0;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
};

struct RenderFrame {
    int frameCount = 0;
    int screenWidth = 0, screenHeight = 0;
    std::vector<RenderView> views; // ascending camera depth
    std::vector<LightItem> lights;
    RenderSettingsData settings;
    std::vector<UiCanvasDraw> canvases; // in sorting order, drawn after the views
    std::vector<RenderHandle> freed;
    int liveParticles = 0;
    int vSyncCount = 0; // swap interval from the quality settings
    int antiAliasing = 0; // multisample count from the quality settings (0: none)
};

// Consecutive items of one view that a driver draws with one call: same mesh, sub-mesh and
// material state, instancing allowed. Shared by the drivers so the headless count is the
// OpenGL count.
struct DrawBatch {
    int first = 0, count = 0;
};
std::vector<DrawBatch> BatchDrawItems(const std::vector<DrawItem>& items);
int CountDrawCalls(const RenderFrame& frame);

class RenderDriver {
public:
    virtual ~RenderDriver() = default;
    virtual const char* Name() const = 0;
    // Called once when the server starts the driver; false with `error` saying why makes
    // the server fall back to the next driver of its list.
    virtual bool Init(RenderServer& server, std::string& error) { return true; }
    virtual void DrawFrame(const RenderFrame& frame) = 0;
    // Lets go of what Init took. Safe to call twice.
    virtual void Finish() {}
    // Draw calls issued for the last frame.
    virtual int lastDrawCalls() const { return 0; }
};

} // namespace engine
