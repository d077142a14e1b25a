#include "app/EffectShots.h"
#if QV_DEVELOPMENT_TOOLS

#include <algorithm>
#include <filesystem>

#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Time.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/RenderServer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

namespace {
// Whether the middle of the effect's particles is well inside the view of a scene camera that
// draws its layer (an effect behind the camera or off the screen's edge makes no picture).
bool InView(const engine::ParticleSystem& system) {
    engine::Vector3 middle(0);
    for (const engine::Particle& p : system.particles()) middle += p.position;
    middle /= static_cast<float>(system.particleCount());
    if (system.main.simulationSpace == engine::ParticleSystemSimulationSpace::Local)
        middle = system.transform()->TransformPoint(middle);
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        if (!camera->isActiveAndEnabled() || camera->orthographic || !camera->SeesLayer(system.gameObject()->layer())) continue;
        const engine::Vector3 v = camera->WorldToViewportPoint(middle);
        if (v.z > 0.f && v.x > 0.1f && v.x < 0.9f && v.y > 0.1f && v.y < 0.9f) return true;
    }
    return false;
}
} // namespace

void EffectShots::BeforeFrame() {
    // Per effect in view: the frame's step on its clock and the wait its lifetime allows.
    std::map<std::string, std::pair<float, float>> alive;
    for (const engine::ParticleSystem* system : engine::RenderServer::Get().ParticleSystems()) {
        if (!system->isActiveAndEnabled() || system->particleCount() == 0 || !InView(*system)) continue;
        std::string name = system->gameObject()->GetName();
        if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
        const float step = system->main.useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        alive[name] = {step, std::min(SecondsInView, system->main.startLifetime * 0.5f)};
    }
    // An effect that ended (or left the view) before its picture starts counting again.
    for (auto it = _aliveFor.begin(); it != _aliveFor.end();)
        it = alive.contains(it->first) ? std::next(it) : _aliveFor.erase(it);
    for (const auto& [name, clock] : alive) {
        if (_written.contains(name) || (_aliveFor[name] += clock.first) < clock.second) continue;
        std::error_code ignored;
        std::filesystem::create_directories(_folder, ignored);
        const std::string path = (std::filesystem::path(_folder) / ("effect-" + name + ".png")).string();
        std::string error;
        if (engine::SaveScreenshot(path, error))
            engine::Log::Info("effect shot: " + path);
        else
            engine::Log::Warning("effect shot " + path + ": " + error);
        _written.insert(name);
    }
}

} // namespace qv

#endif
