/*
 * Switches the visual parts below a character to one visibility type whenever a skin is set. The
 * controller collects the parts, each part passes the type to its implementations, and the
 * particle implementation looks up a preset that gives sorting layer, order offset and time mode.
 * Validation supplies presets and particles where none were authored. A separate record of mesh
 * and materials can be completed from another one and then put on a renderer.
 */
#include "economy/skins/CommonVisualPartSkinController.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/Mesh.h"
#include "platform/render/assets/MeshReference.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/ParticleSystemRenderer.h"

namespace qv {

void CommonSkinVisualPartParticleImpl::SetVisibilityType(CommonSkinVisualPartVisibility type) {
    VisibilityInfo info;
    // Without a preset for this type the particles keep whatever they were given before.
    if (!_infos.TryGetValue(type, info)) return;
    // The authored orders are stored once, before the first change, so that offsets never add up.
    // With a default order of 5 and an offset of 100 the result is 105, and a second call gives
    // 105 again, not 205.
    if (_particlesOrdering.empty())
        for (const auto& ref : _particles)
            if (engine::ParticleSystem* system = ref.Get())
                if (engine::ParticleSystemRenderer* renderer = system->renderer())
                    _particlesOrdering[system] = {engine::Ref<engine::ParticleSystemRenderer>(renderer), renderer->sortingOrder};
    for (const auto& ref : _particles) {
        engine::ParticleSystem* system = ref.Get();
        if (!system) continue;
        const auto found = _particlesOrdering.find(system);
        // A system without a stored renderer skips the sorting but still gets its time mode below.
        engine::ParticleSystemRenderer* renderer = found != _particlesOrdering.end() ? found->second.Renderer.Get() : nullptr;
        if (renderer) {
            renderer->sortingLayerID = info.Layer.id;
            renderer->sortingOrder = found->second.DefaultOrder + info.IndexOffset;
        }
        system->main.useUnscaledTime = info.UseUnscaled;
    }
}

// Fills only lists that are empty, so authored presets and a hand-picked set of particles are
// kept.
void CommonSkinVisualPartParticleImpl::Validate(CommonSkinVisualPart* owner) {
    if (_infos._infos.empty()) {
        _infos._infos.push_back({CommonSkinVisualPartVisibility::Default, DefaultPreset()});
        _infos._infos.push_back({CommonSkinVisualPartVisibility::Ui, GuiPreset()});
    }
    if (_particles.empty() && owner)
        for (engine::ParticleSystem* system : owner->GetComponentsInChildren<engine::ParticleSystem>(true))
            _particles.emplace_back(system);
}

void CommonSkinVisualPart::SetVisibilityType(CommonSkinVisualPartVisibility type) {
    for (const auto& impl : _impls)
        if (impl) impl->SetVisibilityType(type);
}

void CommonSkinVisualPart::OnValidate() {
    for (const auto& impl : _impls)
        if (impl) impl->Validate(this);
}

void CommonVisualPartSkinController::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
    CharacterSkinControllerBase::SetSkin(skinInfo, shouldDisableOther);
    if (_type == CommonSkinVisualPartVisibility::None) return;
    // Collected anew on each call, so parts added or removed since the last skin are taken into
    // account. With the type None the method has already returned, and the parts keep their own
    // settings.
    _characterVisuals.clear();
    for (CommonSkinVisualPart* part : GetComponentsInChildren<CommonSkinVisualPart>(true)) _characterVisuals.emplace_back(part);
    for (const auto& part : _characterVisuals)
        if (CommonSkinVisualPart* visual = part.Get()) visual->SetVisibilityType(_type);
}

// Fills gaps and never overwrites, so with several sources the first to offer a value wins. If
// this record has materials but no mesh and the other has both, it takes the mesh, keeps its
// materials and returns true.
bool MeshRendererSkinInfo::TrySet(const MeshRendererSkinInfo& other) {
    bool isApplied = false;
    if (Materials.empty() && !other.Materials.empty()) {
        Materials = other.Materials;
        isApplied = true;
    }
    if (!Mesh && other.Mesh) {
        Mesh = other.Mesh;
        isApplied = true;
    }
    return isApplied;
}

// Values are passed on as they are, including a null mesh or an empty material list, so fallbacks
// have to be merged with TrySet beforehand.
void MeshRendererVisualInfo::Apply(const MeshRendererSkinInfo& skinInfo) const {
    if (engine::MeshFilter* filter = MeshFilter.Get()) filter->SetMesh(skinInfo.Mesh);
    if (engine::MeshRenderer* renderer = MeshRenderer.Get()) renderer->SetMaterials(skinInfo.Materials);
}

QV_REFLECT_ENUM(CommonSkinVisualPartVisibility)
    .Value("None", CommonSkinVisualPartVisibility::None)
    .Value("Default", CommonSkinVisualPartVisibility::Default)
    .Value("Ui", CommonSkinVisualPartVisibility::Ui);
QV_REFLECT_RECORD(CommonSkinVisualPartParticleImpl::VisibilityInfo)
    .Field("Layer", &CommonSkinVisualPartParticleImpl::VisibilityInfo::Layer)
    .Field("IndexOffset", &CommonSkinVisualPartParticleImpl::VisibilityInfo::IndexOffset)
    .Field("UseUnscaled", &CommonSkinVisualPartParticleImpl::VisibilityInfo::UseUnscaled);
QV_REFLECT_RECORD(CommonSkinVisualPartImpl);
// The stored sorting orders are not registered; they are gathered from the renderers at run time.
QV_REFLECT_TYPE(CommonSkinVisualPartParticleImpl, CommonSkinVisualPartImpl)
    .Field("_particles", &CommonSkinVisualPartParticleImpl::_particles)
    .Field("_infos", &CommonSkinVisualPartParticleImpl::_infos);
QV_REFLECT_RECORD(MeshRendererSkinInfo)
    .Field("Mesh", &MeshRendererSkinInfo::Mesh)
    .Field("Materials", &MeshRendererSkinInfo::Materials);
QV_REFLECT_RECORD(MeshRendererVisualInfo)
    .Field("MeshFilter", &MeshRendererVisualInfo::MeshFilter)
    .Field("MeshRenderer", &MeshRendererVisualInfo::MeshRenderer);

const engine::TypeRegistration CommonSkinVisualPart::reflection =
    engine::TypeBuilder<CommonSkinVisualPart, engine::Behaviour>().Field("_impls", &CommonSkinVisualPart::_impls);

const engine::TypeRegistration CommonVisualPartSkinController::reflection =
    engine::TypeBuilder<CommonVisualPartSkinController, CharacterSkinControllerBase>().Field("_type", &CommonVisualPartSkinController::_type);

} // namespace qv
