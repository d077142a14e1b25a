#include "platform/render/RenderServer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"
#include "platform/render/HeadlessRenderDriver.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"

namespace engine {

namespace {
template <typename T> void Remove(std::vector<T*>& list, T* item) { std::erase(list, item); }
template <typename T> void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
} // namespace

RenderDrivers RenderServer::HeadlessOnly() {
    return RenderDrivers({"Headless", [] { return std::make_unique<HeadlessRenderDriver>(); }});
}

RenderServer::RenderServer(StandInTag) : _driver(std::make_unique<HeadlessRenderDriver>()) {}

RenderServer::RenderServer(const RenderDrivers& drivers, const std::string& requested) {
    _driver = drivers.Start(*this, requested, "Render");
    if (!_driver) _driver = std::make_unique<HeadlessRenderDriver>();
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Get();
    _systems.push_back(engine.AddSystem(LoopPhase::PostLate, "render.particles", [this] { StepParticles(); }));
    _systems.push_back(engine.AddSystem(LoopPhase::PostLate, "render.culling", [this] { EvaluateCullingGroups(); }));
    _systems.push_back(engine.AddSystem(LoopPhase::Render, "render.draw", [this] { Draw(); }));
}

RenderServer::~RenderServer() {
    // Whatever still points here forgets the server, so its own destruction touches nothing.
    for (Renderer* r : _renderers) r->_server = nullptr;
    for (Camera* c : _cameras) c->_server = nullptr;
    for (ParticleSystem* p : _particleSystems) p->_server = nullptr;
    for (CullingGroup* g : _cullingGroups) g->_server = nullptr;
    if (Engine::Exists())
        for (auto id : _systems) Engine::Get().RemoveSystem(id);
    if (_driver) _driver->Finish();
}

RenderServer& RenderServer::Get() {
    if (Engine::Exists()) {
        Engine& engine = Engine::Get();
        if (RenderServer* server = engine.FindServer<RenderServer>()) return *server;
        // An engine whose servers were never built still draws nothing safely.
        Log::Error("RenderServer: the engine runs without a render server (the servers were not built); a headless one stands in");
        return engine.Install(std::make_unique<RenderServer>(HeadlessOnly(), std::string()));
    }
    static RenderServer standIn{StandInTag{}};
    return standIn;
}

void RenderServer::Register(Camera* camera) { Add(_cameras, camera); }
void RenderServer::Unregister(Camera* camera) { Remove(_cameras, camera); }
void RenderServer::Register(Renderer* renderer) { Add(_renderers, renderer); }
void RenderServer::Unregister(Renderer* renderer) { Remove(_renderers, renderer); }
void RenderServer::Register(ParticleSystem* system) { Add(_particleSystems, system); }
void RenderServer::Unregister(ParticleSystem* system) { Remove(_particleSystems, system); }
void RenderServer::Register(CullingGroup* group) { Add(_cullingGroups, group); }
void RenderServer::Unregister(CullingGroup* group) { Remove(_cullingGroups, group); }

void RenderServer::StepParticles() {
    const TimeState& time = Engine::Get().TimeValues();
    const std::vector<ParticleSystem*> systems = _particleSystems;
    for (ParticleSystem* system : systems)
        if (std::find(_particleSystems.begin(), _particleSystems.end(), system) != _particleSystems.end() &&
            system->IsAlive() && system->isActiveAndEnabled())
            Engine::Guard(system, "particle step", [&] { system->Step(time.deltaTime, time.unscaledDeltaTime); });
}

void RenderServer::EvaluateCullingGroups() {
    const std::vector<CullingGroup*> groups = _cullingGroups;
    for (CullingGroup* group : groups) {
        // A callback may dispose another group; only groups still registered are evaluated.
        if (std::find(_cullingGroups.begin(), _cullingGroups.end(), group) == _cullingGroups.end()) continue;
        try {
            group->Evaluate();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in CullingGroup state callback: ") + e.what());
        }
    }
}

RenderFrame RenderServer::BuildFrame() const {
    RenderFrame frame;
    frame.frameCount = Engine::Exists() ? Engine::Get().TimeValues().frameCount : 0;
    for (Renderer* r : _renderers) r->_visible = false;
    for (ParticleSystem* p : _particleSystems)
        if (p->isActiveAndEnabled()) frame.liveParticles += p->particleCount();
    for (Camera* camera : Camera::allCameras()) {
        CameraView view{camera, {}};
        const Vector3 eye = camera->transform()->position();
        struct Item {
            Renderer* renderer;
            int layer, order, queue;
            float distance;
        };
        std::vector<Item> items;
        for (Renderer* r : _renderers) {
            if (!r->IsAlive() || !r->isActiveAndEnabled() || !camera->SeesLayer(r->gameObject()->layer())) continue;
            const Bounds b = r->bounds();
            if (!camera->SphereInView(b.center, glm::length(b.extents))) continue;
            const auto material = r->sharedMaterial();
            items.push_back({r, SortingLayer::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder,
                             material ? material->renderQueue() : 2000, glm::length(b.center - eye)});
        }
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.queue != b.queue) return a.queue < b.queue;
            // Transparent things draw back to front, opaque ones front to back.
            return a.queue >= 2500 ? a.distance > b.distance : a.distance < b.distance;
        });
        for (const Item& item : items) {
            item.renderer->_visible = true;
            view.renderers.push_back(item.renderer);
        }
        frame.views.push_back(std::move(view));
    }
    return frame;
}

void RenderServer::Draw() {
    const RenderFrame frame = BuildFrame();
    _driver->DrawFrame(*this, frame);
}

} // namespace engine
