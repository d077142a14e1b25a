#include "economy/skins/CharacterSkinController.h"

#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"

namespace qv {

void CharacterSkinController::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
    _currentSkinInfo = skinInfo;
    const auto* renderers = dynamic_cast<const RendererSkinInfo*>(skinInfo);
    if (!renderers) return;
    for (SkinContainerInfo& container : _skinContainers) {
        engine::SkinnedMeshRenderer* renderer = container.Renderer.Get();
        if (!renderer) continue;
        const RendererSkinElement* element = nullptr;
        for (const RendererSkinElement& candidate : renderers->SkinElements)
            if (candidate.Type == container.SkinType) {
                element = &candidate;
                break;
            }
        if (shouldDisableOther) renderer->gameObject()->SetActive(element != nullptr);
        if (!element) continue;
        renderer->SetEnabled(!element->ShouldDisableRenderer);
        if (element->Mesh) renderer->sharedMesh = element->Mesh;
        if (!element->Materials.empty()) renderer->SetMaterials(element->Materials);
        if (engine::SkinnedMeshRenderer* source = element->SkinnedMeshRenderer.Get()) renderer->bones = source->bones;
    }
}

void CharacterSkinController::SwitchAllActivity(bool isActive) {
    for (SkinContainerInfo& container : _skinContainers)
        if (engine::SkinnedMeshRenderer* renderer = container.Renderer.Get()) renderer->SetEnabled(isActive);
}

void CharacterObjectsSkinController::SetSkin(const SkinInfo* skinInfo, bool) {
    const auto* objects = dynamic_cast<const ObjectSkinInfo*>(skinInfo);
    if (!objects) return;
    for (const ObjectSkinElement& element : objects->SkinElements) SetSkin(element.Type, element.SkinTemplate.Get(), {});
}

ObjectSkinContainerInfo* CharacterObjectsSkinController::SetSkin(
    SkinType type, engine::GameObject* skinTemplate, const std::function<void(engine::GameObject*)>& createCallback) {
    ObjectSkinContainerInfo* container = nullptr;
    for (ObjectSkinContainerInfo& candidate : _skinContainers)
        if (candidate.SkinType == type) {
            container = &candidate;
            break;
        }
    if (!container) return nullptr;
    for (const engine::Ref<engine::GameObject>& made : container->_createdObjects)
        if (engine::GameObject* object = made.Get()) engine::Destroy(object);
    container->_createdObjects.clear();
    if (!skinTemplate) return nullptr;
    for (const engine::Ref<engine::Transform>& point : container->SkinPoint) {
        if (!point) continue;
        engine::GameObject* made = engine::Instantiate(skinTemplate, point.Get());
        if (!made) continue;
        made->SetActive(true);
        if (createCallback) createCallback(made);
        container->_createdObjects.emplace_back(made);
    }
    OnSkinContainerChanged.Invoke(container);
    return container;
}

void CharacterObjectsSkinController::Dispose() {
    for (ObjectSkinContainerInfo& container : _skinContainers) container._createdObjects.clear();
}

QV_REFLECT_RECORD(SkinContainerInfo)
    .Field("SkinType", &SkinContainerInfo::SkinType)
    .Field("Renderer", &SkinContainerInfo::Renderer);
QV_REFLECT_RECORD(ObjectSkinContainerInfo)
    .Field("SkinType", &ObjectSkinContainerInfo::SkinType)
    .Field("SkinPoint", &ObjectSkinContainerInfo::SkinPoint);

QV_REFLECT_TYPE(CharacterSkinControllerBase, engine::Behaviour);
const engine::TypeRegistration CharacterSkinController::reflection =
    engine::TypeBuilder<CharacterSkinController, CharacterSkinControllerBase>().Field(
        "_skinContainers", &CharacterSkinController::_skinContainers);
const engine::TypeRegistration CharacterObjectsSkinController::reflection =
    engine::TypeBuilder<CharacterObjectsSkinController, CharacterSkinControllerBase>().Field(
        "_skinContainers", &CharacterObjectsSkinController::_skinContainers);

} // namespace qv
