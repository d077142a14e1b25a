/*
 * Reads the mesh from the MeshFilter on the same object for bounds and drawing, and builds
 * ready-to-draw primitive objects.
 */
#include "platform/render/renderers/MeshRenderer.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/render/renderers/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter && filter->sharedMesh ? filter->sharedMesh->bounds() : Bounds{};
}

RendererDrawData MeshRenderer::DrawData() const {
    if (!_filter) _filter = Ref<MeshFilter>(GetComponent<MeshFilter>());
    const MeshFilter* filter = _filter.Get();
    RendererDrawData data;
    // The pointer is borrowed: the filter's shared pointer is what keeps the mesh alive.
    if (filter && filter->sharedMesh) data.mesh = filter->sharedMesh.value().get();
    return data;
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name) {
    auto mesh = Mesh::GetPrimitive(type);
    GameObject* go = GameObject::Create(name.empty() ? mesh->GetName() : std::move(name));
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    // Made on the first call and handed to each primitive after that, so a change to this material
    // shows on all that still use it.
    static const auto defaultMaterial = [] {
        auto m = Material::Create("Standard");
        m->SetName("Default-Material");
        return m;
    }();
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(defaultMaterial);
    return go;
}

} // namespace engine
