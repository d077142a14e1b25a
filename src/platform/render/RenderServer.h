#pragma once
// The render server: owns the scene-wide render state (render, light-map, quality and screen
// settings, global shader values), knows the live cameras, renderers, particle systems and
// culling groups, steps particles and culling groups after LateUpdate and hands each frame
// to its driver. The driver is chosen when the server is built (see RenderDrivers): the
// server sees only the driver interface.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/DriverRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderDriver.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

namespace engine {

class Camera;
class CullingGroup;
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

    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);
    void Register(CullingGroup* group);
    void Unregister(CullingGroup* group);

private:
    struct StandInTag {};
    explicit RenderServer(StandInTag);
    void StepParticles();
    void EvaluateCullingGroups();
    void Draw();

    std::unique_ptr<RenderDriver> _driver;
    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<CullingGroup*> _cullingGroups;
    std::vector<Engine::SystemId> _systems;

    // Per-frame scratch, kept so building a frame allocates nothing once warmed up.
    struct Candidate {
        Renderer* renderer;
        int layer;
        Vector3 centre;
        float radius;
        std::uint64_t sortBase; // sorting layer, order and queue
        RenderHandle mesh;
        unsigned meshVersion;
        int indexCount;
        bool particles;
        const MaterialState* state; // the renderer's cached state, stable while the frame is built
    };
    std::vector<Candidate> _candidates;
    struct SortEntry {
        std::uint64_t key, tie; // ordered by both; tie puts equal draws together, near first
        int candidate;
        float distance;
    };
    std::vector<SortEntry> _sort;
    RenderFrame _frame;
};

} // namespace engine
