/*
 * Turns the registered renderers, cameras, lights and particle systems into a RenderFrame and
 * passes it to the render driver. Renderers live in slots shared by _instances (what to draw),
 * _cull (what culling and sorting need) and _watch (when to read again). BuildFrame first rereads
 * the slots that changed, then culls and sorts them for each camera, and WriteView copies the
 * result into that camera's view. Each camera's last order is kept, so an unchanged view costs
 * little. Build numbers and list stamps tell which copies are out of date.
 */
#include "platform/render/RenderServer.h"

#include <algorithm>

#include "platform/display/DisplayServer.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/CullingGroup.h"
#include "platform/render/scene/Frustum.h"
#include "platform/render/HeadlessRenderDriver.h"
#include "platform/render/scene/Light.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/render/renderers/SortingLayer.h"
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
    // The callbacks capture this, so their ids are kept for the destructor to remove. Without an
    // Engine nothing is scheduled and Draw has to be called directly.
    _systems.push_back(engine.AddSystem(LoopPhase::PostLate, "render.particles", [this] { StepParticles(); }));
    _systems.push_back(engine.AddSystem(LoopPhase::PostLate, "render.culling", [this] { EvaluateCullingGroups(); }));
    _systems.push_back(engine.AddSystem(LoopPhase::Render, "render.draw", [this] {
        if (drawEachFrame) Draw();
    }));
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
    // The new driver is started while the old one is still in place. Only after Init succeeds is
    // the old one finished and replaced, so a failed start leaves drawing as it was.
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
    // A slot number alone proves nothing, since slots are reused; it counts as a registration only
    // when the slot also points back at this renderer. Unregister makes the same test.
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
        _watch.emplace_back();
    }
    _instances[slot] = Instance{};
    _instances[slot].renderer = renderer;
    _instances[slot].item.instance = renderer->handle();
    _cull[slot] = CullEntry{};
    // A fresh number even for a reused slot. It breaks ties in SortDrawOrder, so otherwise equal
    // draws keep their order of registration however the slots were handed out.
    _cull[slot].sequence = _nextSequence++;
    _watch[slot] = Watch{};
    _dirtySlots.push_back(slot);
    renderer->_slot = slot;
}

void RenderServer::Unregister(Renderer* renderer) {
    const int slot = renderer->_slot;
    if (slot >= 0 && slot < static_cast<int>(_instances.size()) && _instances[slot].renderer == renderer) {
        _instances[slot] = Instance{};
        _instances[slot].renderer = nullptr;
        _instances[slot].dirty = false;
        _cull[slot] = CullEntry{};
        // _everyFrame counts the watches with everyFrame set, so this one is taken off before its
        // Watch is reset. A count left too high would defeat the early return in RefreshInstances.
        if (_watch[slot].everyFrame) --_everyFrame;
        _watch[slot] = Watch{};
        _freeSlots.push_back(slot);
        renderer->_slot = -1;
        // Without this, a camera that has not moved would take the unchanged path in BuildFrame
        // and go on drawing the slot from its old list.
        _instancesChanged = true;
    }
    Remove(_renderers, renderer);
}

void RenderServer::MarkInstanceDirty(int slot) {
    if (slot < 0 || slot >= static_cast<int>(_instances.size())) return;
    Instance& in = _instances[slot];
    if (!in.renderer || in.dirty) return;
    in.dirty = true;
    _dirtySlots.push_back(slot);
}

bool RenderServer::InstanceVisible(int slot) const {
    return slot >= 0 && slot < static_cast<int>(_cull.size()) && _build != 0 && _cull[slot].visibleAt == _build;
}
void RenderServer::Register(ParticleSystem* system) {
    Add(_particleSystems, system);
    _unregisteredWhileStepping.erase(system);
}
void RenderServer::Unregister(ParticleSystem* system) {
    Remove(_particleSystems, system);
    if (_steppingParticles) _unregisteredWhileStepping.insert(system);
}
void RenderServer::Register(CullingGroup* group) { Add(_cullingGroups, group); }
void RenderServer::Unregister(CullingGroup* group) { Remove(_cullingGroups, group); }

void RenderServer::StepParticles() {
    const TimeState& time = Engine::Get().TimeValues();
    // Step may register or unregister systems, so the loop runs over a copy. A system new to the
    // list waits for the next frame.
    const std::vector<ParticleSystem*> systems = _particleSystems;
    _steppingParticles = true;
    // The set is tested first because a system removed earlier in this loop may already be
    // destroyed, and asking it IsAlive would then read freed memory.
    for (ParticleSystem* system : systems)
        if (!_unregisteredWhileStepping.count(system) && system->IsAlive() && system->isActiveAndEnabled())
            Engine::Guard(system, "particle step", [&] { system->Step(time.deltaTime, time.unscaledDeltaTime); });
    _steppingParticles = false;
    _unregisteredWhileStepping.clear();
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

// Builds the part of a draw that depends on the material. The renderer's tint multiplies the
// material's colour, so a tint alpha of 0.5 on a material alpha of 0.8 gives 0.4, and a texture in
// the draw data replaces the material's main one. A null material leaves the default
// MaterialState.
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

// Packs the draw order so that one integer comparison settles layer, then order, then queue: 8
// bits from bit 56, 16 from bit 40 and 13 from bit 27. The low 27 bits stay zero for the depth
// BuildFrame adds to blended draws. The order is shifted by 32768 to keep negatives below
// positives: -1 becomes 32767 and 0 becomes 32768. Clamping keeps each field inside its bits, so
// an order of 40000 sorts like 32767.
std::uint64_t SortBase(int layerValue, int order, int queue) {
    const std::uint64_t layer = static_cast<std::uint64_t>(std::clamp(layerValue, 0, 255));
    const std::uint64_t ord = static_cast<std::uint64_t>(std::clamp(order + 32768, 0, 65535));
    const std::uint64_t q = static_cast<std::uint64_t>(std::clamp(queue, 0, 8191));
    return layer << 56 | ord << 40 | q << 27;
}
} // namespace

void RenderServer::SortDrawOrder(std::vector<SortEntry>& entries, std::vector<SortEntry>& aside,
                                 std::vector<SortEntry>& merged) {
    const auto before = [](const SortEntry& a, const SortEntry& b) {
        return a.key != b.key ? a.key < b.key : a.tie != b.tie ? a.tie < b.tie : a.sequence < b.sequence;
    };
    // One pass growing a sorted prefix: an entry whose place is at most kReach back is inserted
    // there, one that belongs further back is set aside. Far moves are rare (something came
    // into view, changed material or crossed a distance band), local ones common.
    constexpr std::size_t kReach = 16;
    aside.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SortEntry x = entries[i];
        if (kept == 0 || !before(x, entries[kept - 1])) {
            // In place already: the common case.
            if (kept != i) entries[kept] = x;
            ++kept;
            continue;
        }
        std::size_t j = kept;
        // With 100 entries kept, stop is 84: the scan compares x with entries 99 down to 84, and
        // if x also sorts before entry 83 it goes to aside.
        const std::size_t stop = kept > kReach ? kept - kReach : 0;
        while (j > stop && before(x, entries[j - 1])) --j;
        if (j == stop && stop > 0 && before(x, entries[j - 1])) {
            aside.push_back(x);
            continue;
        }
        // kept never exceeds i, so the shift overwrites at most entry i, which x already holds.
        // With keys 1, 2, 5 kept and x at 3, the 5 moves up one and 3 takes its place.
        for (std::size_t k = kept; k > j; --k) entries[k] = entries[k - 1];
        entries[j] = x;
        ++kept;
    }
    if (aside.empty()) return;
    std::sort(aside.begin(), aside.end(), before);
    merged.resize(entries.size());
    std::merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(kept), aside.begin(), aside.end(),
               merged.begin(), before);
    entries.swap(merged);
}

// Reads again the slots whose renderers may look different, in three passes, and raises
// _instancesChanged only if RefreshInstance saw a difference that affects culling or sorting.
// ReadInstance stamps readAt with the current build, which lets the later passes skip slots
// already read.
void RenderServer::RefreshInstances() {
    // What was told: dirty renderers (a slot may be listed twice, or freed since).
    for (std::size_t i = 0; i < _dirtySlots.size(); ++i) {
        const int slot = _dirtySlots[i];
        if (slot < static_cast<int>(_instances.size()) && _instances[slot].renderer && _instances[slot].dirty &&
            RefreshInstance(slot))
            _instancesChanged = true;
    }
    _dirtySlots.clear();
    // Meshes, materials and textures that changed: whoever draws them is read again.
    const std::vector<RenderHandle> changed = RenderResources::TakeChanged();
    if (!changed.empty()) {
        const auto wasChanged = [&changed](RenderHandle h) {
            return h != 0 && std::binary_search(changed.begin(), changed.end(), h);
        };
        for (int slot = 0; slot < static_cast<int>(_instances.size()); ++slot) {
            const Instance& in = _instances[slot];
            if (in.renderer && _cull[slot].readAt != _build &&
                (wasChanged(in.item.mesh) || wasChanged(in.item.state.material) || wasChanged(in.item.state.texture)) &&
                RefreshInstance(slot))
                _instancesChanged = true;
        }
    }
    // What is watched: renderers read every frame, and the transforms of the others once some
    // transform moved.
    const unsigned transforms = Transform::GlobalVersion();
    const bool moved = transforms != _seenTransforms;
    _seenTransforms = transforms;
    if (!moved && _everyFrame == 0) return;
    for (int slot = 0; slot < static_cast<int>(_watch.size()); ++slot) {
        const Watch& w = _watch[slot];
        if (w.everyFrame) {
            if (_cull[slot].readAt != _build && RefreshInstance(slot)) _instancesChanged = true;
        } else if (moved && w.anchor && w.anchor->Version() != w.version && RefreshInstance(slot)) {
            _instancesChanged = true;
        }
    }
}

// Returns true only if something the cameras' lists depend on is different. A new colour alone
// returns false: the lists stay as they are, and WriteView picks up the new item through readAt.
bool RenderServer::RefreshInstance(int slot) {
    const CullEntry before = _cull[slot];
    ReadInstance(slot);
    const CullEntry& after = _cull[slot];
    return before.drawable != after.drawable || before.centre != after.centre || before.radius != after.radius ||
           before.sortBase != after.sortBase || before.tieBase != after.tieBase || before.layer != after.layer ||
           before.opaque != after.opaque;
}

// Fills the slot's draw item, cull entry and watch from the renderer. The costly parts are cached
// in the renderer's _placement: matrix and bounding sphere are redone for a new transform or mesh
// version, the material state when one of its inputs differs. Each way out has to call
// watchFromNowOn exactly once, as that call corrects _everyFrame.
void RenderServer::ReadInstance(int slot) {
    Instance& in = _instances[slot];
    CullEntry& c = _cull[slot];
    Watch& w = _watch[slot];
    Renderer* r = in.renderer;
    in.dirty = false;
    c.drawable = false;
    c.readAt = _build;
    _lastRead = _build;
    // Saved before the reset so watchFromNowOn can add the difference: a slot going from reads
    // every frame to pushed changes adds 0 - 1, and one that stays as it was adds 0.
    const bool wasEveryFrame = w.everyFrame;
    w = Watch{};
    // Until it is read again (it says so when it changes), nothing of it is watched.
    const auto watchFromNowOn = [&](const Transform* anchor, unsigned version) {
        w.everyFrame = !in.pushed;
        if (in.pushed) {
            w.anchor = anchor;
            w.version = version;
        }
        _everyFrame += static_cast<int>(w.everyFrame) - static_cast<int>(wasEveryFrame);
    };
    in.pushed = r->DrawDataPushed();
    if (!r->IsAlive() || !r->isActiveAndEnabled()) {
        // A destroyed or switched-off renderer says so when it comes back.
        in.pushed = true;
        watchFromNowOn(nullptr, 0);
        return;
    }
    const RendererDrawData data = r->DrawData();
    in.pushed = in.pushed && !data.anchor && !data.particles;
    if (!data.mesh && !data.particles) {
        watchFromNowOn(nullptr, 0);
        return;
    }
    in.object = r->gameObject();
    c.layer = in.object->layer();
    in.particles = data.particles;
    c.particles = data.particles;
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
        watchFromNowOn(nullptr, 0);
    } else {
        // The placement is redone only when the transform or the mesh changed.
        const Transform* anchor = data.anchor ? data.anchor : r->transform();
        const unsigned version = anchor->Version();
        if (p.transformVersion != version || p.mesh != data.mesh || p.meshVersion != item.meshVersion) {
            p.transformVersion = version;
            p.mesh = data.mesh;
            p.meshVersion = item.meshVersion;
            p.model = anchor->localToWorldMatrix();
            // A sphere round the world box stands in for the mesh when culling: extents of (3, 4,
            // 0) give a radius of 5.
            const Bounds world = TransformBounds(p.model, data.mesh->bounds());
            p.centre = world.center;
            p.radius = glm::length(world.extents);
        }
        watchFromNowOn(anchor, version);
        item.model = p.model;
        c.centre = p.centre;
        c.radius = p.radius;
    }
    const Material* material = r->sharedMaterials.empty() ? nullptr : r->sharedMaterials[0].get();
    const RenderHandle materialHandle = material ? material->handle() : 0;
    const unsigned materialVersion = material ? material->Version() : 0;
    const bool instancing = material && material->enableInstancing;
    // The cached state stands only while what it was built from is the same. The texture needs two
    // tests: if the last one came from the draw data, a different pointer there rebuilds the
    // state; if it did not, any texture in the draw data now takes over and rebuilds it.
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

// Fills the frame in place, reusing the views and item arrays it already holds. It drains the
// changed handles through RefreshInstances but leaves the freed ones for Draw, so building a frame
// without drawing it loses no report of a freed handle.
void RenderServer::BuildFrame(RenderFrame& frame) {
    frame.frameCount = Engine::Exists() ? Engine::Get().TimeValues().frameCount : 0;
    const ScreenData& screen = DisplayServer::Get().screen;
    frame.screenWidth = screen.width;
    frame.screenHeight = screen.height;
    frame.settings = renderSettings;
    frame.vSyncCount = qualitySettings.vSyncCount;
    frame.antiAliasing = qualitySettings.antiAliasing;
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

    // Has to come before RefreshInstances: a readAt equal to _build is how a slot is known to have
    // been read in this build.
    ++_build;
    RefreshInstances();

    std::size_t viewCount = 0;
    std::size_t ordersUsed = 0;
    const int slots = static_cast<int>(_cull.size());
    for (Camera* camera : Camera::allCameras()) {
        if (frame.views.size() <= viewCount) frame.views.emplace_back();
        RenderView& view = frame.views[viewCount++];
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
                // Moved into the used front part, so what is left behind it at the end belongs to
                // cameras that were not listed this time. With orders for A and B and only B
                // active, B is swapped to place 0 and the resize after the loop drops A.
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
        // The comparisons are exact, so the least camera movement means a new cull.
        // _instancesChanged covers renderers that moved, appeared or went; a changed colour does
        // not set it and is handled in WriteView.
        const bool same = order->valid && !_instancesChanged && order->viewProjection == viewProjection &&
                          order->eye == view.eye && order->forward == forward && order->farPlane == farPlane &&
                          order->cullingMask == camera->cullingMask;
        if (same) {
            WriteView(view, *order, order->entries);
            continue;
        }
        const Frustum frustum = Frustum::FromMatrix(viewProjection);
        const int cullingMask = camera->cullingMask;
        // Opaque draws go near first by bands of a thousandth of the far plane: enough for the
        // depth test to throw away what lies behind, and coarse enough that a moving camera
        // leaves most of the order (and of the view's list) as it was. The bands are measured
        // from where the camera stood when they were last taken, until it has gone half a band
        // from there.
        constexpr float kNearBands = 1024.f;
        const float toNear = kNearBands / farPlane;
        // With a far plane of 1024 a band is 1 unit deep, and bandEye is set to the eye again once
        // the two are more than 0.5 units apart.
        const float halfBand = 0.5f * farPlane / kNearBands;
        if (!order->valid || order->farPlane != farPlane || glm::dot(view.eye - order->bandEye, view.eye - order->bandEye) >
                                                                halfBand * halfBand)
            order->bandEye = view.eye;
        const Vector3 bandEye = order->bandEye;
        constexpr std::uint64_t kDepthSteps = (1u << 27) - 1;
        const float toDepth = static_cast<float>(kDepthSteps) / farPlane;
        // What this camera sees, in last frame's order first (most of it still holds, so the sort
        // below is about one pass), then what came into view, in slot order.
        if (_slotStamp.size() < static_cast<std::size_t>(slots)) _slotStamp.resize(static_cast<std::size_t>(slots), 0);
        // Zero is what a new _slotStamp entry holds, so it can't serve as a stamp: when the
        // counter wraps, old marks are wiped and counting starts again at 1.
        if (++_stamp == 0) {
            std::fill(_slotStamp.begin(), _slotStamp.end(), 0u);
            _stamp = 1;
        }
        const std::uint32_t stamp = _stamp;
        _sort.resize(static_cast<std::size_t>(slots));
        std::size_t placed = 0;
        int particleItems = 0;
        // A draw keeps last frame's band until it is half a band past it, so things that shake
        // about a band's edge, or a camera that drifts, do not reorder the list (and with it the
        // view's items) every frame.
        constexpr std::uint64_t kBandBits = (1u << 24) - 1;
        const bool keepBands = order->valid && order->farPlane == farPlane;
        // Tests one slot and, if the camera sees it, adds its sort entry. last is the slot's entry
        // in this camera's previous list, or null when there is none or its band can't be used. A
        // culling mask of 5 lets through layers 0 and 2.
        const auto cull = [&](int slot, const SortEntry* last) {
            const CullEntry& c = _cull[slot];
            if (!c.drawable || ((static_cast<unsigned>(cullingMask) >> (c.layer & 31)) & 1u) == 0 ||
                !frustum.SphereInside(c.centre, c.radius))
                return;
            const Vector3 offset = c.centre - view.eye;
            const float distance = glm::length(offset);
            SortEntry& e = _sort[placed++];
            e.key = c.sortBase;
            e.sequence = c.sequence;
            e.slot = slot;
            e.distance = distance;
            // For a far plane of 100, a centre 75 deep gets about a quarter of the steps and one
            // 25 deep about three quarters, so the farther one sorts first. A centre behind the
            // eye clamps to depth 0 and comes last among draws of the same layer, order and queue.
            if (!c.opaque) {
                // Back to front by depth along the view axis.
                const float depth = std::clamp(glm::dot(offset, forward) * toDepth, 0.f, static_cast<float>(kDepthSteps));
                // Kept inside its bits (the step count rounds up as a float) so the queue stays whole.
                e.key |= std::min(kDepthSteps, static_cast<std::uint64_t>(static_cast<float>(kDepthSteps) - depth));
                e.tie = c.sequence;
            } else {
                // Same material and mesh next to each other, so they share a draw; among them
                // near things first, as they hide what lies behind.
                const float band = bandEye == view.eye ? distance : glm::length(c.centre - bandEye);
                const float at = std::clamp(band * toNear, 0.f, kNearBands);
                std::uint64_t taken = static_cast<std::uint64_t>(at);
                // The old band counts only if the material and mesh bits still match. With was at
                // 10, a position from 9.5 up to but not including 11.5 keeps band 10, so 11.4 does
                // not move to band 11.
                if (last && (last->tie & ~kBandBits) == c.tieBase) {
                    const std::uint64_t was = last->tie & kBandBits;
                    const float from = static_cast<float>(was);
                    if (at >= from - 0.5f && at < from + 1.5f) taken = was;
                }
                // The tie reads material, mesh, band from the top bits down: material 3 and mesh 5
                // in band 7 give 3 << 44 | 5 << 24 | 7. Draws of one material and mesh therefore
                // stay together, and only among themselves go from near to far.
                e.tie = c.tieBase | taken;
            }
            particleItems += c.particles;
        };
        // Slots are stamped even if cull rejects them, so the walk over all slots below does not
        // test them a second time.
        for (const SortEntry& last : order->entries)
            if (last.slot < slots) {
                _slotStamp[static_cast<std::size_t>(last.slot)] = stamp;
                cull(last.slot, keepBands ? &last : nullptr);
            }
        for (int slot = 0; slot < slots; ++slot)
            if (_slotStamp[static_cast<std::size_t>(slot)] != stamp) cull(slot, nullptr);
        _sort.resize(placed);
        SortDrawOrder(_sort, _aside, _sortScratch);
        order->entries.swap(_sort);
        order->valid = true;
        order->viewProjection = viewProjection;
        order->eye = view.eye;
        order->forward = forward;
        order->farPlane = farPlane;
        order->cullingMask = cullingMask;
        order->particleItems = particleItems;
        WriteView(view, *order, _sort); // _sort holds the last list now
    }
    // Orders of cameras gone or switched off are dropped.
    _orders.resize(ordersUsed);
    // Cleared only after every camera has looked at it; clearing it inside the loop would let the
    // second camera keep an outdated list.
    _instancesChanged = false;
    frame.views.resize(viewCount);

    // The UI, after the views.
    if (Engine::Exists())
        if (UiServer* ui = Engine::Get().FindServer<UiServer>()) BuildCanvasDraws(*ui, frame.canvases);
}

// Brings view.items in line with order.entries while copying as few draw items as it can, with
// four cases from a full copy down to only what was read again. It then marks the slots visible
// and gathers particle quads. previous must be the list that order held before this call's sort,
// or order.entries itself if nothing was sorted again.
void RenderServer::WriteView(RenderView& view, ViewOrder& order, const std::vector<SortEntry>& previous) {
    const std::vector<SortEntry>& entries = order.entries;
    const std::size_t count = entries.size();
    // Equal stamps mean this view was the last one written from this order. If BuildFrame filled
    // another frame in between, the order's stamp has moved on and the view is copied in full.
    const bool holds = view.listStamp != 0 && view.listStamp == order.listStamp && view.items.size() == previous.size();
    if (!holds) {
        view.items.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            DrawItem& item = view.items[i] = _instances[entries[i].slot].item;
            item.sortKey = entries[i].key;
            item.distance = entries[i].distance;
        }
    } else if (&previous == &entries) {
        // The same list: only what was read again since it was written is copied.
        if (_lastRead > order.builtAt)
            for (std::size_t i = 0; i < count; ++i)
                if (_cull[entries[i].slot].readAt > order.builtAt) {
                    DrawItem& item = view.items[i] = _instances[entries[i].slot].item;
                    item.sortKey = entries[i].key;
                    item.distance = entries[i].distance;
                }
    } else if (std::equal(entries.begin(), entries.end(), previous.begin(), previous.end(),
                          [](const SortEntry& a, const SortEntry& b) { return a.slot == b.slot; })) {
        // The same renderers in the same places: keys and distances, and what was read again.
        for (std::size_t i = 0; i < count; ++i) {
            const SortEntry& e = entries[i];
            DrawItem& item = view.items[i];
            if (_cull[e.slot].readAt > order.builtAt) item = _instances[e.slot].item;
            item.sortKey = e.key;
            item.distance = e.distance;
        }
    } else {
        // A new order: what the view held and was not read again since comes from its old place
        // (mostly near the new one), the rest from the renderers' entries.
        _lastPlace.assign(_cull.size(), -1);
        for (std::size_t i = 0; i < previous.size(); ++i)
            if (previous[i].slot < static_cast<int>(_lastPlace.size())) _lastPlace[previous[i].slot] = static_cast<int>(i);
        // Built in a second array because the old places are still being read from view.items; the
        // swap then keeps the old array for reuse.
        _items.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const SortEntry& e = entries[i];
            const int last = _lastPlace[e.slot];
            DrawItem& item = _items[i] =
                last >= 0 && _cull[e.slot].readAt <= order.builtAt ? view.items[last] : _instances[e.slot].item;
            item.sortKey = e.key;
            item.distance = e.distance;
        }
        view.items.swap(_items);
    }
    // Done even when the list did not change, or InstanceVisible would turn false in a still scene
    // as soon as _build moves on.
    for (const SortEntry& e : entries) _cull[e.slot].visibleAt = _build;
    view.listStamp = order.listStamp = ++_nextListStamp;
    order.builtAt = _build;
    // Particles move every frame: their quads are gathered again.
    view.particles.clear();
    if (order.particleItems == 0) return;
    for (std::size_t i = 0; i < count; ++i) {
        const SortEntry& e = entries[i];
        if (!_cull[e.slot].particles) continue;
        const Instance& in = _instances[e.slot];
        DrawItem& item = view.items[i];
        item.particleBatch = static_cast<int>(view.particles.size());
        ParticleBatch& batch = view.particles.emplace_back();
        if (const auto* system = in.renderer->GetComponent<ParticleSystem>()) {
            // World-space particles are already placed, so the identity matrix leaves them alone;
            // others go through the system's transform. Only the position is transformed, while
            // the size is passed on as it is.
            const bool world = system->main.simulationSpace == ParticleSystemSimulationSpace::World;
            const Transform* t = system->transform();
            const Matrix4x4 m = world ? Matrix4x4(1.f) : t->localToWorldMatrix();
            for (const Particle& p : system->particles())
                batch.quads.push_back({Vector3(m * Vector4(p.position, 1.f)), p.size, p.color});
        }
    }
}

// Builds into the kept _frame so its views can be reused. Freed handles are taken after the build,
// so those freed during it still reach this frame. Taking them empties the list, so a handle is
// reported to one DrawFrame call only.
void RenderServer::Draw() {
    BuildFrame(_frame);
    _frame.freed = RenderResources::TakeFreed();
    _driver->DrawFrame(_frame);
}

} // namespace engine
