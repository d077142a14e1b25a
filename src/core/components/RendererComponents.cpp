/*
 * Prepares an object's renderers as it wakes: one component gives the renderer its own materials,
 * the other sets the drawing order. Each Awake first fills references left empty with a renderer
 * found on the same object, then works with whatever it has. The registrations at the end bind the
 * fields to names for reflection.
 */
#include "core/components/RendererComponents.h"

#include <memory>
#include <vector>

#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/SpriteRenderer.h"

namespace qv {

void MaterialCloner::Awake() {
    if (!meshRenderer) meshRenderer = GetComponent<engine::Renderer>();
    engine::Renderer* renderer = meshRenderer.Get();
    if (!renderer) return;
    std::vector<std::shared_ptr<engine::Material>> copies;
    copies.reserve(renderer->sharedMaterials.size());
    // The copies go into a separate list in slot order. An empty slot stays as a null entry, so
    // the materials after it keep their positions.
    for (const auto& material : renderer->sharedMaterials)
        copies.push_back(material ? std::make_shared<engine::Material>(*material) : nullptr);
    renderer->sharedMaterials = std::move(copies);
}

void SortingOrder::Awake() {
    if (!mesh) mesh = GetComponent<engine::MeshRenderer>();
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Both renderers get the same layer and order when both are present; either may be missing.
    for (engine::Renderer* renderer : {static_cast<engine::Renderer*>(mesh.Get()), static_cast<engine::Renderer*>(spriteRenderer.Get())}) {
        if (!renderer) continue;
        renderer->SetSortingLayerName(sortingRenderName);
        renderer->sortingOrder = sortingRender;
    }
    if (!shouldChangeTransform) return;
    engine::Vector3 position = transform()->localPosition();
    // Order 5 raises the local y by 0.005, and order -5 lowers it by as much. The shift is added
    // to the current position, so applying it twice would double it.
    position.y += static_cast<float>(sortingRender) * 0.001f;
    transform()->SetLocalPosition(position);
}

const engine::TypeRegistration MaterialCloner::reflection =
    engine::TypeBuilder<MaterialCloner, engine::Behaviour>().Field("meshRenderer", &MaterialCloner::meshRenderer);

const engine::TypeRegistration SortingOrder::reflection = engine::TypeBuilder<SortingOrder, engine::Behaviour>()
                                                              .Field("sortingRender", &SortingOrder::sortingRender)
                                                              .Field("sortingRenderName", &SortingOrder::sortingRenderName)
                                                              .Field("mesh", &SortingOrder::mesh)
                                                              .Field("spriteRenderer", &SortingOrder::spriteRenderer)
                                                              .Field("shouldChangeTransform", &SortingOrder::shouldChangeTransform);

} // namespace qv
