#include "platform/render/RenderServer.h"

#include <algorithm>

#include "platform/display/DisplayServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"
#include "platform/render/Frustum.h"
#include "platform/render/HeadlessRenderDriver.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/CanvasDraw.h"
#include "platform/ui/UiServer.h"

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
    for (Renderer* r : _renderers) {
        r->_server = nullptr;
        r->_slot = -1;
    }
    for (Camera* c : _cameras) c->_server = nullptr;
    for (ParticleSystem* p : _particleSystems) p->_server = nullptr;
    for (CullingGroup* g : _cullingGroups) g->_server = nullptr;
    if (Engine::Exists())
        for (auto id : _systems) Engine::Get().RemoveSystem(id);
    if (_driver) _driver->Finish();
}

bool RenderServer::SetDriver(std::unique_ptr<RenderDriver> driver) {
    if (!driver) return false;
    std::string error;
    if (!driver->Init(*this, error)) {
        Log::Error(std::string("RenderServer: driver '") + driver->Name() + "' failed to start (" + error + "); keeping '" +
                   _driver->Name() + "'");
        driver->Finish();
        return false;
    }
    if (_driver) _driver->Finish();
    _driver = std::move(driver);
    return true;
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
void RenderServer::Register(Renderer* renderer) {
    const int known = renderer->_slot;
    if (known >= 0 && known < static_cast<int>(_instances.size()) && _instances[known].renderer == renderer) return;
    _renderers.push_back(renderer);
    int slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<int>(_instances.size());
        _instances.emplace_back();
        _cull.emplace_back();
    }
    _instances[slot] = Instance{};
    _instances[slot].renderer = renderer;
    _instances[slot].item.instance = renderer->handle();
    _cull[slot] = CullEntry{};
    _cull[slot].sequence = _nextSequence++;
    renderer->_slot = slot;
}

void RenderServer::Unregister(Renderer* renderer) {
    const int slot = renderer->_slot;
    if (slot >= 0 && slot < static_cast<int>(_instances.size()) && _instances[slot].renderer == renderer) {
        _instances[slot] = Instance{};
        _instances[slot].renderer = nullptr;
        _cull[slot] = CullEntry{};
        _freeSlots.push_back(slot);
        renderer->_slot = -1;
        _instancesChanged = true;
    }
    Remove(_renderers, renderer);
}

void RenderServer::MarkInstanceDirty(int slot) {
    if (slot >= 0 && slot < static_cast<int>(_instances.size())) _instances[slot].dirty = true;
}

bool RenderServer::InstanceVisible(int slot) const {
    return slot >= 0 && slot < static_cast<int>(_cull.size()) && _cull[slot].visible;
}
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

namespace {
constexpr int kTransparentQueue = 2500;

MaterialState StateOf(const Material* material, const RendererDrawData& data) {
    MaterialState state;
    if (!material) return state;
    state.material = material->handle();
    state.materialVersion = material->Version();
    const auto& shader = material->shader();
    state.program = shader ? shader->program() : ShaderProgram::Lit;
    state.renderQueue = material->renderQueue();
    const Color c = material->color();
    state.color = {c.r * data.tint.r, c.g * data.tint.g, c.b * data.tint.b, c.a * data.tint.a};
    const Texture2D* texture = data.texture ? data.texture : material->mainTexture().get();
    if (texture) {
        state.texture = texture->handle();
        state.textureVersion = texture->Version();
    }
    if (state.program == ShaderProgram::ParticleAdditive) state.blend = BlendMode::Additive;
    else if (state.renderQueue >= kTransparentQueue || state.program == ShaderProgram::Sprite ||
             state.program == ShaderProgram::UI || state.program == ShaderProgram::Particle)
        state.blend = BlendMode::Alpha;
    // Sprites and particles are built per renderer, so only plain meshes share draws.
    state.instancing = state.program == ShaderProgram::Lit || state.program == ShaderProgram::Unlit;
    return state;
}

std::uint64_t SortBase(int layerValue, int order, int queue) {
    const std::uint64_t layer = static_cast<std::uint64_t>(std::clamp(layerValue, 0, 255));
    const std::uint64_t ord = static_cast<std::uint64_t>(std::clamp(order + 32768, 0, 65535));
    const std::uint64_t q = static_cast<std::uint64_t>(std::clamp(queue, 0, 8191));
    return layer << 56 | ord << 40 | q << 27;
}
} // namespace

void RenderServer::SortDrawOrder(std::vector<SortEntry>& entries) {
    const auto before = [](const SortEntry& a, const SortEntry& b) {
        return a.key != b.key ? a.key < b.key : a.tie != b.tie ? a.tie < b.tie : a.sequence < b.sequence;
    };
    // Insertion sort costs one pass plus the moves; past a few moves per entry a full sort wins.
    std::size_t budget = entries.size() * 4 + 64;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (!before(entries[i], entries[i - 1])) continue;
        const SortEntry moving = entries[i];
        std::size_t j = i;
        while (j > 0 && before(moving, entries[j - 1])) {
            entries[j] = entries[j - 1];
            --j;
            if (--budget == 0) {
                entries[j] = moving;
                std::sort(entries.begin(), entries.end(), before);
                return;
            }
        }
        entries[j] = moving;
    }
}

void RenderServer::RefreshInstances() {
    const std::vector<RenderHandle> changed = RenderResources::TakeChanged();
    const auto wasChanged = [&changed](RenderHandle h) {
        return h != 0 && std::binary_search(changed.begin(), changed.end(), h);
    };
    const unsigned transforms = Transform::GlobalVersion();
    const bool moved = transforms != _seenTransforms;
    _seenTransforms = transforms;
    for (int slot = 0; slot < static_cast<int>(_instances.size()); ++slot) {
        Instance& in = _instances[slot];
        CullEntry& c = _cull[slot];
        c.visible = false;
        if (!in.renderer) continue;
        if (!in.pushed || in.dirty ||
            (!changed.empty() &&
             (wasChanged(in.item.mesh) || wasChanged(in.item.state.material) || wasChanged(in.item.state.texture)))) {
            if (RefreshInstance(slot)) _instancesChanged = true;
            continue;
        }
        if (!c.drawable) continue; // waits for the renderer (or its filter) to say it changed
        // A destroyed renderer reads as gone at once, though it leaves at the end of the frame;
        // layers are the object's, which tells nobody.
        if (!in.renderer->IsAlive()) {
            c.drawable = false;
            _instancesChanged = true;
            continue;
        }
        if (!in.renderer->PushedDrawDataHolds()) {
            if (RefreshInstance(slot)) _instancesChanged = true;
            continue;
        }
        if (const int layer = in.object->layer(); layer != c.layer) {
            c.layer = layer;
            _instancesChanged = true;
        }
        if (moved && in.anchor->Version() != in.transformVersion && RefreshInstance(slot)) _instancesChanged = true;
    }
}

bool RenderServer::RefreshInstance(int slot) {
    const CullEntry before = _cull[slot];
    ReadInstance(slot);
    const CullEntry& after = _cull[slot];
    return before.drawable != after.drawable || before.centre != after.centre || before.radius != after.radius ||
           before.sortBase != after.sortBase || before.tieBase != after.tieBase || before.layer != after.layer ||
           before.opaque != after.opaque;
}

void RenderServer::ReadInstance(int slot) {
    Instance& in = _instances[slot];
    CullEntry& c = _cull[slot];
    Renderer* r = in.renderer;
    in.dirty = false;
    c.drawable = false;
    in.pushed = r->DrawDataPushed();
    if (!r->IsAlive() || !r->isActiveAndEnabled()) return;
    const RendererDrawData data = r->DrawData();
    in.pushed = in.pushed && !data.anchor && !data.particles;
    if (!data.mesh && !data.particles) return;
    in.object = r->gameObject();
    c.layer = in.object->layer();
    in.particles = data.particles;
    DrawItem& item = in.item;
    item.kind = data.particles ? DrawKind::Particles : DrawKind::Mesh;
    item.mesh = data.mesh ? data.mesh->handle() : 0;
    item.meshVersion = data.mesh ? data.mesh->Version() : 0;
    item.indexCount = data.mesh ? static_cast<int>(data.mesh->triangles().size()) : 0;
    Renderer::Placement& p = r->_placement;
    if (data.particles) {
        const Bounds b = r->bounds();
        c.centre = b.center;
        c.radius = glm::length(b.extents) + 1.f; // quads reach past the particles' centres
    } else {
        // The placement is redone only when the transform or the mesh changed.
        const Transform* anchor = data.anchor ? data.anchor : r->transform();
        const unsigned version = anchor->Version();
        if (p.transformVersion != version || p.mesh != data.mesh || p.meshVersion != item.meshVersion) {
            p.transformVersion = version;
            p.mesh = data.mesh;
            p.meshVersion = item.meshVersion;
            p.model = anchor->localToWorldMatrix();
            const Bounds world = TransformBounds(p.model, data.mesh->bounds());
            p.centre = world.center;
            p.radius = glm::length(world.extents);
        }
        in.anchor = anchor;
        in.transformVersion = version;
        item.model = p.model;
        c.centre = p.centre;
        c.radius = p.radius;
    }
    const Material* material = r->sharedMaterials.empty() ? nullptr : r->sharedMaterials[0].get();
    const RenderHandle materialHandle = material ? material->handle() : 0;
    const unsigned materialVersion = material ? material->Version() : 0;
    const bool instancing = material && material->enableInstancing;
    if (!p.stateValid || p.material != materialHandle || p.materialVersion != materialVersion ||
        p.instancing != instancing || (p.textureFromData ? data.texture != p.texture : data.texture != nullptr) ||
        !(p.tint == data.tint) || p.sortingLayerID != r->sortingLayerID || p.sortingOrder != r->sortingOrder ||
        (p.texture && (p.texture->handle() != p.state.texture || p.texture->Version() != p.textureVersion))) {
        p.state = StateOf(material, data);
        if (material) p.state.instancing = p.state.instancing && instancing;
        p.texture = p.state.texture ? RenderResources::FindTexture(p.state.texture) : nullptr;
        p.textureVersion = p.state.textureVersion;
        p.textureFromData = data.texture != nullptr;
        p.sortBase = SortBase(SortingLayer::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder, p.state.renderQueue);
        p.material = materialHandle;
        p.materialVersion = materialVersion;
        p.instancing = instancing;
        p.tint = data.tint;
        p.sortingLayerID = r->sortingLayerID;
        p.sortingOrder = r->sortingOrder;
        p.stateValid = true;
    }
    item.state = p.state;
    c.sortBase = p.sortBase;
    c.opaque = p.state.blend == BlendMode::Opaque;
    // Handles are folded to 20 bits each: a rare fold of two materials only places them side by side.
    c.tieBase = (static_cast<std::uint64_t>(p.state.material) & 0xFFFFF) << 44 |
                (static_cast<std::uint64_t>(item.mesh) & 0xFFFFF) << 24;
    c.drawable = true;
}

RenderFrame RenderServer::BuildFrame() {
    RenderFrame frame;
    BuildFrame(frame);
    return frame;
}

void RenderServer::BuildFrame(RenderFrame& frame) {
    frame.frameCount = Engine::Exists() ? Engine::Get().TimeValues().frameCount : 0;
    const ScreenData& screen = DisplayServer::Get().screen;
    frame.screenWidth = screen.width;
    frame.screenHeight = screen.height;
    frame.settings = renderSettings;
    frame.vSyncCount = qualitySettings.vSyncCount;
    frame.liveParticles = 0;
    frame.freed.clear();
    frame.canvases.clear();
    for (ParticleSystem* p : _particleSystems)
        if (p->isActiveAndEnabled()) frame.liveParticles += p->particleCount();

    frame.lights.clear();
    for (const Light* light : Light::ActiveLights()) {
        if (!light->IsAlive() || !light->isActiveAndEnabled()) continue;
        const Transform* t = light->transform();
        LightItem item;
        item.light = light->handle();
        item.type = static_cast<int>(light->type);
        item.color = light->color;
        item.intensity = light->intensity;
        item.position = t->position();
        item.direction = t->forward();
        item.range = light->range;
        item.spotAngle = light->spotAngle;
        frame.lights.push_back(item);
    }

    RefreshInstances();

    std::size_t viewCount = 0;
    std::size_t ordersUsed = 0;
    const int slots = static_cast<int>(_cull.size());
    for (Camera* camera : Camera::allCameras()) {
        if (frame.views.size() <= viewCount) frame.views.emplace_back();
        RenderView& view = frame.views[viewCount++];
        view.items.clear();
        view.particles.clear();
        view.camera = camera->handle();
        view.view = camera->worldToCameraMatrix();
        view.projection = camera->projectionMatrix();
        const Transform* ct = camera->transform();
        view.eye = ct->position();
        view.right = ct->right();
        view.up = ct->up();
        view.pixelRect = camera->pixelRect();
        view.clearFlags = static_cast<int>(camera->clearFlags);
        view.background = camera->backgroundColor;
        const Vector3 forward = ct->forward();
        const float farPlane = std::max(camera->farClipPlane, 1e-3f);

        // This camera's list of the last frame, if it had one.
        ViewOrder* order = nullptr;
        for (std::size_t i = ordersUsed; i < _orders.size(); ++i)
            if (_orders[i].camera == view.camera) {
                std::swap(_orders[i], _orders[ordersUsed]);
                order = &_orders[ordersUsed];
                break;
            }
        if (!order) {
            _orders.insert(_orders.begin() + static_cast<std::ptrdiff_t>(ordersUsed), ViewOrder{});
            order = &_orders[ordersUsed];
            order->camera = view.camera;
        }
        ++ordersUsed;
        const Matrix4x4 viewProjection = view.projection * view.view;
        const bool same = order->valid && !_instancesChanged && order->viewProjection == viewProjection &&
                          order->eye == view.eye && order->forward == forward && order->farPlane == farPlane &&
                          order->cullingMask == camera->cullingMask;
        if (!same) {
            // What this camera sees, in slot order.
            const Frustum frustum = Frustum::FromMatrix(viewProjection);
            _sortScratch.clear();
            _entryOfSlot.assign(static_cast<std::size_t>(slots), -1);
            for (int slot = 0; slot < slots; ++slot) {
                const CullEntry& c = _cull[slot];
                if (!c.drawable || !camera->SeesLayer(c.layer) || !frustum.SphereInside(c.centre, c.radius)) continue;
                const float distance = glm::length(c.centre - view.eye);
                SortEntry e{c.sortBase, 0, c.sequence, slot, distance};
                if (!c.opaque) {
                    // Back to front by depth along the view axis.
                    const float depth = std::clamp(glm::dot(c.centre - view.eye, forward) / farPlane, 0.f, 1.f);
                    e.key |= static_cast<std::uint64_t>((1.f - depth) * static_cast<float>((1u << 27) - 1));
                    e.tie = c.sequence;
                } else {
                    // Same material and mesh next to each other, so they share a draw; among them
                    // near things first, as they hide what lies behind.
                    const float near = std::clamp(distance / farPlane, 0.f, 1.f);
                    e.tie = c.tieBase | static_cast<std::uint64_t>(near * static_cast<float>((1u << 24) - 1));
                }
                _entryOfSlot[slot] = static_cast<int>(_sortScratch.size());
                _sortScratch.push_back(e);
            }
            // Last frame's order first, then what came into view.
            _sort.clear();
            for (const SortEntry& last : order->entries)
                if (last.slot < slots && _entryOfSlot[last.slot] >= 0) {
                    _sort.push_back(_sortScratch[_entryOfSlot[last.slot]]);
                    _entryOfSlot[last.slot] = -1;
                }
            for (const SortEntry& e : _sortScratch)
                if (_entryOfSlot[e.slot] >= 0) _sort.push_back(e);
            SortDrawOrder(_sort);
            order->entries.swap(_sort);
            order->valid = true;
            order->viewProjection = viewProjection;
            order->eye = view.eye;
            order->forward = forward;
            order->farPlane = farPlane;
            order->cullingMask = camera->cullingMask;
        }

        view.items.reserve(order->entries.size());
        for (const SortEntry& e : order->entries) {
            const Instance& in = _instances[e.slot];
            _cull[e.slot].visible = true;
            DrawItem& item = view.items.emplace_back(in.item);
            item.sortKey = e.key;
            item.distance = e.distance;
            if (in.particles) {
                item.particleBatch = static_cast<int>(view.particles.size());
                ParticleBatch& batch = view.particles.emplace_back();
                if (const auto* system = in.renderer->GetComponent<ParticleSystem>()) {
                    const bool world = system->main.simulationSpace == ParticleSystemSimulationSpace::World;
                    const Transform* t = system->transform();
                    const Matrix4x4 m = world ? Matrix4x4(1.f) : t->localToWorldMatrix();
                    for (const Particle& p : system->particles())
                        batch.quads.push_back({Vector3(m * Vector4(p.position, 1.f)), p.size, p.color});
                }
            }
        }
    }
    // Orders of cameras gone or switched off are dropped.
    _orders.resize(ordersUsed);
    _instancesChanged = false;
    frame.views.resize(viewCount);

    // The UI, after the views.
    if (Engine::Exists())
        if (UiServer* ui = Engine::Get().FindServer<UiServer>()) BuildCanvasDraws(*ui, frame.canvases);
}

void RenderServer::Draw() {
    BuildFrame(_frame);
    _frame.freed = RenderResources::TakeFreed();
    _driver->DrawFrame(_frame);
}

} // namespace engine
