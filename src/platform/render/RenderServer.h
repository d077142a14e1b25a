#pragma once
// The render server: owns the scene-wide render state (render, light-map, quality and screen
// settings, global shader values), knows the live cameras, renderers, particle systems and
// culling groups, steps particles and culling groups after LateUpdate and hands each frame
// to its driver. The driver is chosen when the server is built (see RenderDrivers): the
// server sees only the driver interface.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/engine/runtime/DriverRegistry.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Math.h"
#include "platform/render/scene/LightmapSettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderDriver.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

namespace engine {

class Camera;
class CullingGroup;
class GameObject;
class Transform;
class ParticleSystem;
class Renderer;
class Texture2D;

class RenderServer;
using RenderDrivers = DriverRegistry<RenderDriver, RenderServer>;

class RenderServer : public EngineServer {
public:
    // Only the headless driver; the application adds the drivers it was built with.
    static RenderDrivers HeadlessOnly();

    RenderServer(const RenderDrivers& drivers, const std::string& requested);
    ~RenderServer() override;
    RenderServer(const RenderServer&) = delete;
    RenderServer& operator=(const RenderServer&) = delete;

    // The running engine's server, or (before the servers are built) a process-wide stand-in
    // so settings can be read and written at any time.
    static RenderServer& Get();

    RenderSettingsData renderSettings;
    LightmapSettingsData lightmapSettings;
    QualitySettingsData qualitySettings;
    std::map<int, float> globalFloats;
    std::map<int, Vector4> globalVectors;
    std::map<int, std::shared_ptr<Texture2D>> globalTextures;

    RenderDriver& Driver() { return *_driver; }
    // Replaces the driver (tests and tools that bring their own surface); false keeps the
    // current one when the new one cannot start.
    bool SetDriver(std::unique_ptr<RenderDriver> driver);
    template <typename T> T* DriverAs() { return dynamic_cast<T*>(_driver.get()); }

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<Renderer*>& Renderers() const { return _renderers; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particleSystems; }
    int CullingGroupCount() const { return static_cast<int>(_cullingGroups.size()); }

    // The frame the driver would be handed now (without the freed handles, which only Draw
    // takes). Culls with each camera's frustum and sorts each view's draw list.
    RenderFrame BuildFrame();
    // Builds into an existing frame, reusing its lists' memory.
    void BuildFrame(RenderFrame& frame);
    // Builds the frame and hands it to the driver with the handles freed since the last one.
    // The loop does this each frame unless a harness that draws on its own schedule (the
    // content fuzz target) turned `drawEachFrame` off.
    void Draw();
    bool drawEachFrame = true;

    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    // For Renderer: read the renderer at `slot` again before the next frame; whether it was drawn.
    void MarkInstanceDirty(int slot);
    bool InstanceVisible(int slot) const;
    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);
    void Register(CullingGroup* group);
    void Unregister(CullingGroup* group);

private:
    struct StandInTag {};
    explicit RenderServer(StandInTag);
    void StepParticles();
    void EvaluateCullingGroups();

    std::unique_ptr<RenderDriver> _driver;
    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<ParticleSystem*> _particleSystems;
    // Systems unregistered while the step runs: its copy of the list skips them without a
    // search of the whole list per system.
    std::unordered_set<const ParticleSystem*> _unregisteredWhileStepping;
    bool _steppingParticles = false;
    std::vector<CullingGroup*> _cullingGroups;
    std::vector<Engine::SystemId> _systems;

    // One entry per registered renderer, at the renderer's slot (slots of unregistered renderers
    // are reused). What culling and sorting read is packed in `_cull`; the rest of what a draw
    // needs in `_instances`. A renderer is read again only when it said it changed (dirty), when
    // its DrawData is not pushed, or when its transform moved; its mesh, material and texture
    // report their own changes through RenderResources.
    struct CullEntry {
        Vector3 centre{0};
        float radius = 0;
        std::uint64_t sortBase = 0; // sorting layer, order and queue
        std::uint64_t tieBase = 0;  // material and mesh, folded, for opaque draws
        std::uint64_t sequence = 0; // registration order, the last tie-break
        int layer = 0;
        std::uint32_t readAt = 0;    // the build that last read the renderer (its draw item)
        std::uint32_t visibleAt = 0; // the last build in which some camera drew it
        bool drawable = false; // alive, enabled, active, something to draw
        bool opaque = true;
        bool particles = false;
    };
    // What the per-frame scan reads, packed: the transform a pushed, drawable renderer is
    // watched by, or that the renderer is read every frame.
    struct Watch {
        const Transform* anchor = nullptr; // null: nothing to watch
        unsigned version = 0;
        bool everyFrame = false; // DrawData not pushed
    };
    struct Instance {
        Renderer* renderer = nullptr; // null: a free slot
        const GameObject* object = nullptr;
        bool pushed = false;
        bool dirty = true;
        bool particles = false;
        DrawItem item; // what a view draws of it, but for the sort key and distance
    };
    // Reads the renderer again; true when what culling and sorting use changed.
    bool RefreshInstance(int slot);
    void ReadInstance(int slot);
    void RefreshInstances();
    std::vector<CullEntry> _cull;
    std::vector<Instance> _instances;
    std::vector<Watch> _watch;
    std::vector<int> _freeSlots;
    std::vector<int> _dirtySlots; // told since the last frame (may hold a slot twice or freed)
    std::uint32_t _build = 0;     // frames built so far
    std::uint32_t _lastRead = 0;  // the last build that read some renderer again
    int _everyFrame = 0;          // watched renderers read every frame
    std::uint64_t _nextListStamp = 0;
    bool _instancesChanged = true; // since the last frame: something to cull or sort again
    std::uint64_t _nextSequence = 0;
    unsigned _seenTransforms = 0; // Transform::GlobalVersion() at the last refresh

    // Per-frame scratch, kept so building a frame allocates nothing once warmed up.
    struct SortEntry {
        std::uint64_t key, tie; // ordered by both; tie puts equal draws together, near first
        std::uint64_t sequence;
        int slot;
        float distance;
    };
    // Sorts a list that is mostly in order already (last frame's order): entries a few places
    // off move there, those far off are set aside, sorted and merged back (scratch: `aside`,
    // `merged`).
    static void SortDrawOrder(std::vector<SortEntry>& entries, std::vector<SortEntry>& aside,
                              std::vector<SortEntry>& merged);
    std::vector<SortEntry> _sort;
    std::vector<SortEntry> _sortScratch;      // scratch of the sort's merge
    std::vector<std::uint32_t> _slotStamp;    // scratch: the view pass that last took the slot
    std::uint32_t _stamp = 0;
    std::vector<SortEntry> _aside;
    // Each camera's drawing list of the last frame and what it was built from. When neither the
    // camera nor any instance changed it is drawn again as it is; otherwise this frame's list
    // starts from its order (most of it still holds) and is sorted in about one pass.
    struct ViewOrder {
        RenderHandle camera = 0;
        bool valid = false;
        Matrix4x4 viewProjection{1.f};
        Vector3 eye{0}, forward{0};
        Vector3 bandEye{0}; // where the opaque distance bands are measured from
        float farPlane = 0;
        int cullingMask = 0;
        std::vector<SortEntry> entries;
        std::uint32_t builtAt = 0;    // the build that last wrote this camera's view
        std::uint64_t listStamp = 0;  // the stamp that view was given
        int particleItems = 0;
    };
    std::vector<ViewOrder> _orders;
    std::vector<int> _lastPlace;   // scratch: a slot's index in the view's last list, or -1
    std::vector<DrawItem> _items;  // scratch: a view's new list, swapped with the view's
    // Writes the camera's list into its view: all of it, or (when the view holds what was
    // written last time) only the items that moved or were read again, and the keys.
    void WriteView(RenderView& view, ViewOrder& order, const std::vector<SortEntry>& previous);
    RenderFrame _frame;
};

} // namespace engine
