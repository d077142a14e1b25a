/*
 * Supplies the two kinds of culling entity, one acting on a whole game object and one on a single
 * renderer. Each answers a radius query and turns a band index into an on or off state by
 * comparing it with its own limit. Both look up their engine reference on every call, so a
 * reference that yields null makes the switch a no-op.
 */
#include "gameplay/rig/CullingEntity.h"

#include "gameplay/rig/SkinnedMeshRendererUtils.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/Renderer.h"

namespace qv {

float GoCullingEntity::Radius() const {
    // Falls through to the stored _radius when the flag is off, the object is gone or it has no
    // renderer.
    if (_tryGetRendererRadius)
        if (engine::GameObject* go = _go.Get())
            if (auto* renderer = go->GetComponent<engine::Renderer>())
                return SkinnedMeshRendererUtils::GetMaxSize(renderer) * 0.5f;
    return _radius;
}

void GoCullingEntity::SetDistanceIndex(int index) {
    // With _maxVisibleIndex 1, bands 0 and 1 activate the object and band 2 deactivates it.
    if (engine::GameObject* go = _go.Get()) go->SetActive(index <= _maxVisibleIndex);
}

float RendererCullingEntity::Radius() const {
    engine::Renderer* renderer = _renderer.Get();
    // Without a renderer this is the base class's 1, not 0.
    return renderer ? SkinnedMeshRendererUtils::GetMaxSize(renderer) * 0.5f : CullingEntity::Radius();
}

void RendererCullingEntity::SetDistanceIndex(int index) {
    if (engine::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(index <= _maxVisibleIndex);
}

const engine::TypeRegistration CullingEntity::reflection = engine::TypeBuilder<CullingEntity, engine::Behaviour>();
const engine::TypeRegistration GoCullingEntity::reflection =
    engine::TypeBuilder<GoCullingEntity, CullingEntity>()
        .Field("_go", &GoCullingEntity::_go)
        .Field("_tryGetRendererRadius", &GoCullingEntity::_tryGetRendererRadius)
        .Field("_radius", &GoCullingEntity::_radius)
        .Field("_maxVisibleIndex", &GoCullingEntity::_maxVisibleIndex);
const engine::TypeRegistration RendererCullingEntity::reflection =
    engine::TypeBuilder<RendererCullingEntity, CullingEntity>()
        .Field("_renderer", &RendererCullingEntity::_renderer)
        .Field("_maxVisibleIndex", &RendererCullingEntity::_maxVisibleIndex);

} // namespace qv
