/*
 * Puts skin data onto skinned renderers, plain renderers, UI images or spawned objects. A SetSkin
 * that receives a SkinInfo first hands it to the optional implementation, then casts it to the
 * kind its controller handles and leaves the containers alone when the cast fails. Containers and
 * skin elements are paired by SkinType. Skinned meshes are also bound to the character's own bones
 * through a name map that is built once, while spawned objects are remembered in their container
 * so that the next skin or a clear can remove them.
 */
#include "economy/skins/CharacterSkinController.h"

#include "gameplay/rig/SkinnedMeshRendererUtils.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/ui/graphics/Image.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/SkinnedMeshRenderer.h"

namespace qv {

namespace {

// The first element of the type wins, and null tells the caller that the skin has nothing for that
// body part. The result points into info's own list, so it must not outlive that list.
const RendererSkinElement* ElementFor(const RendererSkinInfo& info, SkinType type) {
    for (const RendererSkinElement& candidate : info.SkinElements)
        if (candidate.Type == type) return &candidate;
    return nullptr;
}

} // namespace

void CharacterSkinControllerImplementationBase::SetSkinController(CharacterSkinControllerBase* controller) {
    _skinController = controller;
}

void CharacterSkinControllerBase::Initialize() {
    CharacterSkinControllerImplementationBase* implementation = _implementation.Get();
    _hasImplementation = implementation != nullptr;
    if (!implementation) return;
    // The back reference is set first so that the implementation can already use SkinController()
    // inside its Initialize.
    implementation->SetSkinController(this);
    implementation->Initialize();
}

void CharacterSkinControllerBase::Dispose() {
    if (CharacterSkinControllerImplementationBase* implementation = _implementation.Get()) implementation->Dispose();
}

void CharacterSkinControllerBase::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
    if (CharacterSkinControllerImplementationBase* implementation = _implementation.Get())
        implementation->SetSkin(skinInfo, shouldDisableOther);
}

void CharacterSkinControllerBase::ClearSkin() {
    if (CharacterSkinControllerImplementationBase* implementation = _implementation.Get()) implementation->ClearSkin();
}

// --- skinned meshes ---------------------------------------------------------------------------

void CharacterSkinController::Initialize() {
    CharacterSkinControllerBase::Initialize();
    if (_shouldCalculateBonesOnInitialize) AllBones();
}

// Builds the map on the first call and returns the cached one afterwards. The skeleton root and
// the ignored bones must therefore be set before that call, as later changes to them are not
// picked up.
const CharacterSkinController::BoneMap& CharacterSkinController::AllBones() {
    if (_hasBones) return _allBones;
    // Raised before the root is checked, so a missing root is logged once and later calls get the
    // empty map without another error.
    _hasBones = true;
    engine::Transform* root = _skeletonRoot.Get();
    if (!root) {
        engine::Log::Error("CharacterSkinController on " + gameObject()->GetName() + ": no skeleton root to bind bones to");
        return _allBones;
    }
    _allBones = SkinnedMeshRendererUtils::GetBones(root, &_ignoredBones);
    // The first bone of a name wins; a second one is a rig fault worth knowing about.
    std::unordered_map<std::string, int> seen;
    // The warning fires when a count reaches exactly 2, so a name used three times is reported
    // once. Names that are not in the map are passed over, since nothing is bound to them.
    for (engine::Transform* node : SkinnedMeshRendererUtils::Hierarchy(root))
        if (++seen[node->gameObject()->GetName()] == 2 && _allBones.count(node->gameObject()->GetName()))
            engine::Log::Warning("CharacterSkinController on " + gameObject()->GetName() + ": the bone name \"" +
                                 node->gameObject()->GetName() + "\" is used twice; the first one is bound");
    return _allBones;
}

// A missing mesh or an empty material list means "keep what the renderer has". An element with
// materials alone thus recolours the part without changing its shape, and bones are rebound only
// when the element names a source renderer.
void CharacterSkinController::Apply(SkinContainerInfo& container, const RendererSkinElement& element) {
    engine::SkinnedMeshRenderer* renderer = container.Renderer.Get();
    if (!renderer) return;
    renderer->SetEnabled(!element.ShouldDisableRenderer);
    if (element.Mesh) renderer->sharedMesh = element.Mesh;
    if (!element.Materials.empty()) renderer->SetMaterials(element.Materials);
    // The source's bones are another object's: this character binds its own of the same names.
    if (const engine::SkinnedMeshRenderer* source = element.SkinnedMeshRenderer.Get())
        SkinnedMeshRendererUtils::ReplaceBones(renderer, source, AllBones());
}

void CharacterSkinController::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
    CharacterSkinControllerBase::SetSkin(skinInfo, shouldDisableOther);
    // Remembered even if the cast below fails. A null skin also fails the cast, so RefreshSkin
    // before any skin was set changes no container.
    _currentSkinInfo = skinInfo;
    const auto* renderers = dynamic_cast<const RendererSkinInfo*>(skinInfo);
    if (!renderers) return;
    for (SkinContainerInfo& container : _skinContainers) {
        engine::SkinnedMeshRenderer* renderer = container.Renderer.Get();
        if (!renderer) continue;
        const RendererSkinElement* element = ElementFor(*renderers, container.SkinType);
        // Here the whole object is switched, while Apply switches the renderer component; both
        // must be on for the part to be drawn. With three containers of different types and a skin
        // that covers one, true leaves one object active and two inactive, and false leaves all
        // three as they were.
        if (shouldDisableOther) renderer->gameObject()->SetActive(element != nullptr);
        if (element) Apply(container, *element);
    }
}

// Containers of other types stay untouched and the flag is ignored. _currentSkinInfo is not
// updated either, so a later RefreshSkin applies the last full skin over this element.
void CharacterSkinController::SetSkin(const RendererSkinElement& element, bool) {
    for (SkinContainerInfo& container : _skinContainers)
        if (container.SkinType == element.Type) Apply(container, element);
}

// Changes the renderer component and not the object's active state. A part whose object SetSkin
// deactivated stays hidden after true, and a renderer disabled by its element is turned on until a
// skin is applied again.
void CharacterSkinController::SwitchAllActivity(bool isActive) {
    for (SkinContainerInfo& container : _skinContainers)
        if (engine::SkinnedMeshRenderer* renderer = container.Renderer.Get()) renderer->SetEnabled(isActive);
}

// --- plain meshes -----------------------------------------------------------------------------

void CharacterMeshRendererSkinController::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
    CharacterSkinControllerBase::SetSkin(skinInfo, shouldDisableOther);
    _currentSkinInfo = skinInfo;
    const auto* renderers = dynamic_cast<const RendererSkinInfo*>(skinInfo);
    if (!renderers) return;
    for (MeshRendererSkinContainerInfo& container : _skinContainers) {
        engine::MeshRenderer* renderer = container.Renderer.Get();
        if (!renderer) continue;
        const RendererSkinElement* element = ElementFor(*renderers, container.SkinType);
        // An element shows the part unless it asks for the renderer to be disabled. Without an
        // element the part is hidden when shouldDisableOther is set and otherwise keeps its state.
        // This works on the component, so the object itself stays active.
        if (element || shouldDisableOther) renderer->SetEnabled(element && !element->ShouldDisableRenderer);
        if (!element) continue;
        // The mesh sits on the filter and the materials on the renderer, so a container without a
        // filter still gets its materials below.
        if (element->Mesh)
            if (engine::MeshFilter* filter = container.Filter.Get()) filter->sharedMesh = element->Mesh;
        if (!element->Materials.empty()) renderer->SetMaterials(element->Materials);
    }
}

void CharacterMeshRendererSkinController::SwitchAllActivity(bool isActive) {
    for (MeshRendererSkinContainerInfo& container : _skinContainers)
        if (engine::MeshRenderer* renderer = container.Renderer.Get()) renderer->SetEnabled(isActive);
}

// Equal counts are required, but the pairing goes by type and not by index, so the two lists may
// be ordered differently. If a type occurs twice in the source, both are written to each target of
// that type and the later one stays.
void CharacterMeshRendererSkinController::CopyTo(CharacterMeshRendererSkinController& other) const {
    if (_skinContainers.empty() || _skinContainers.size() != other._skinContainers.size()) return;
    for (const MeshRendererSkinContainerInfo& from : _skinContainers)
        for (MeshRendererSkinContainerInfo& to : other._skinContainers) {
            if (to.SkinType != from.SkinType) continue;
            const engine::MeshRenderer* source = from.Renderer.Get();
            engine::MeshRenderer* target = to.Renderer.Get();
            if (!source || !target) continue;
            // The mesh needs a filter on both sides; without one, the materials and the enabled
            // state are still copied.
            if (from.Filter && to.Filter) to.Filter->sharedMesh = from.Filter->sharedMesh.value();
            target->SetMaterials(source->sharedMaterials.value());
            target->SetEnabled(source->enabled());
        }
}

// A skinned renderer holds its mesh itself, so a filter is needed on the source side alone. Bones
// are not rebound here, and the target's remembered skin is unchanged, so its RefreshSkin brings
// back its own look.
void CharacterMeshRendererSkinController::CopyTo(CharacterSkinController& other) const {
    if (_skinContainers.empty() || _skinContainers.size() != other._skinContainers.size()) return;
    for (const MeshRendererSkinContainerInfo& from : _skinContainers)
        for (SkinContainerInfo& to : other._skinContainers) {
            if (to.SkinType != from.SkinType) continue;
            const engine::MeshRenderer* source = from.Renderer.Get();
            engine::SkinnedMeshRenderer* target = to.Renderer.Get();
            if (!source || !target) continue;
            if (from.Filter) target->sharedMesh = from.Filter->sharedMesh.value();
            target->SetMaterials(source->sharedMaterials.value());
            target->SetEnabled(source->enabled());
        }
}

// --- preview figures drawn by UI images ------------------------------------------------------

void CharacterUiImageSkinController::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
    CharacterSkinControllerBase::SetSkin(skinInfo, shouldDisableOther);
    const auto* renderers = dynamic_cast<const RendererSkinInfo*>(skinInfo);
    if (!renderers) return;
    for (UiImageSkinContainerInfo& container : _skinContainers) {
        engine::Image* image = container.Image.Get();
        if (!image) continue;
        const RendererSkinElement* element = ElementFor(*renderers, container.SkinType);
        if (element || shouldDisableOther) image->SetEnabled(element && !element->ShouldDisableRenderer);
        // The colour is set even if the image was just disabled, so it is right when
        // SwitchAllActivity shows the image later. With no materials, or a null first one, the
        // image keeps its colour.
        if (element && !element->Materials.empty() && element->Materials.front())
            image->color = element->Materials.front()->color();
    }
}

void CharacterUiImageSkinController::SwitchAllActivity(bool isActive) {
    for (UiImageSkinContainerInfo& container : _skinContainers)
        if (engine::Image* image = container.Image.Get()) image->SetEnabled(isActive);
}

// --- spawned objects --------------------------------------------------------------------------

void ObjectSkinContainerInfo::AddCreated(engine::GameObject* object) {
    if (!object) return;
    // Recorded before Initialize runs, so the object is already in CreatedObjects when its
    // component starts.
    _createdObjects.emplace_back(object);
    if (auto* created = object->GetComponent<ICreatingSkinObject>()) created->Initialize();
}

// For each object the order is removing event, Dispose, then destruction, so listeners still see
// it undisposed. An object that a listener adds meanwhile goes into the fresh list and survives
// this call.
void ObjectSkinContainerInfo::RemoveAll(bool shouldDestroy, bool isDestroyImmediate) {
    // Listeners may touch the list: it is taken first.
    std::vector<engine::Ref<engine::GameObject>> objects = std::move(_createdObjects);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    _createdObjects.clear();
    for (const engine::Ref<engine::GameObject>& made : objects) {
        engine::GameObject* object = made.Get();
        if (!object) continue;
        OnSkinRemoving.Invoke(object, this);
        // A listener may have destroyed the object, which makes the raw pointer stale; the
        // reference is tested again here and once more after Dispose.
        if (!made) continue;
        if (auto* created = object->GetComponent<ICreatingSkinObject>()) created->Dispose();
        if (!shouldDestroy || !made) continue;
        if (isDestroyImmediate)
            engine::DestroyImmediate(object);
        else
            engine::Destroy(object);
    }
}

// Types the skin does not mention keep their spawned objects, whatever shouldDisableOther says. If
// two elements share a type, the second replaces what the first spawned, because each call empties
// the container first.
void CharacterObjectsSkinController::SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {
    CharacterSkinControllerBase::SetSkin(skinInfo, shouldDisableOther);
    const auto* objects = dynamic_cast<const ObjectSkinInfo*>(skinInfo);
    if (!objects) return;
    for (const ObjectSkinElement& element : objects->SkinElements) SetSkin(element.Type, element.SkinTemplate.Get(), {});
}

// The returned pointer leads into _skinContainers and becomes invalid if that list is resized.
ObjectSkinContainerInfo* CharacterObjectsSkinController::SkinElementForType(SkinType type) {
    for (ObjectSkinContainerInfo& candidate : _skinContainers)
        if (candidate.SkinType == type) return &candidate;
    return nullptr;
}

ObjectSkinContainerInfo* CharacterObjectsSkinController::SetSkin(
    SkinType type, engine::GameObject* skinTemplate, const std::function<void(engine::GameObject*)>& createCallback) {
    ObjectSkinContainerInfo* container = SkinElementForType(type);
    // Runs before the template is checked, so passing a null template empties the container and
    // spawns nothing.
    if (container) container->RemoveAll(true, false);
    if (!skinTemplate || !container) return nullptr;
    // createCallback may destroy this controller, and the container with it, so the reference is
    // tested after each callback before the container is used.
    engine::Ref<CharacterObjectsSkinController> self(this);
    for (const engine::Ref<engine::Transform>& point : container->SkinPoint) {
        if (!point) continue;
        engine::GameObject* made = engine::Instantiate(skinTemplate, point.Get());
        if (!made) continue;
        made->SetActive(true);
        // Called before AddCreated, so the caller can prepare the object before its
        // ICreatingSkinObject is initialised.
        if (createCallback) createCallback(made);
        if (!self) return nullptr;
        container->AddCreated(made);
    }
    // Raised once after all points are served, even if there were no points and nothing was
    // spawned.
    OnSkinContainerChanged.Invoke(container);
    return container;
}

void CharacterObjectsSkinController::ClearSkin() {
    CharacterSkinControllerBase::ClearSkin();
    ClearAll(false);
}

// Raises the changed event for every container, including those that were already empty.
void CharacterObjectsSkinController::ClearAll(bool isDestroyImmediate) {
    for (ObjectSkinContainerInfo& container : _skinContainers) {
        container.ClearAll(isDestroyImmediate);
        OnSkinContainerChanged.Invoke(&container);
    }
}

// Only the types of the elements matter; their templates are not compared with what was spawned.
// Three elements of one type clear a matching container once and raise one event for it.
void CharacterObjectsSkinController::Clear(const std::vector<ObjectSkinElement>& elements) {
    for (ObjectSkinContainerInfo& container : _skinContainers) {
        bool named = false;
        for (const ObjectSkinElement& element : elements) named = named || element.Type == container.SkinType;
        if (!named) continue;
        container.RemoveAll(true, false);
        OnSkinContainerChanged.Invoke(&container);
    }
}

// Clears every container of the type, unlike SkinElementForType, which stops at the first, and
// does not raise OnSkinContainerChanged.
void CharacterObjectsSkinController::ClearSkinForType(SkinType type) {
    for (ObjectSkinContainerInfo& container : _skinContainers)
        if (container.SkinType == type) container.RemoveAll(true, false);
}

void CharacterObjectsSkinController::Dispose() {
    CharacterSkinControllerBase::Dispose();
    // The removing event and each object's own Dispose still run here, although the objects are
    // left in the scene.
    for (ObjectSkinContainerInfo& container : _skinContainers) container.Dispose();
}

QV_REFLECT_RECORD(SkinContainerInfo)
    .Field("SkinType", &SkinContainerInfo::SkinType)
    .Field("Renderer", &SkinContainerInfo::Renderer);
QV_REFLECT_RECORD(MeshRendererSkinContainerInfo)
    .Field("SkinType", &MeshRendererSkinContainerInfo::SkinType)
    .Field("Renderer", &MeshRendererSkinContainerInfo::Renderer)
    .Field("Filter", &MeshRendererSkinContainerInfo::Filter);
QV_REFLECT_RECORD(UiImageSkinContainerInfo)
    .Field("SkinType", &UiImageSkinContainerInfo::SkinType)
    .Field("Image", &UiImageSkinContainerInfo::Image);
// The spawned list and the removing event are not registered, as they are filled at run time.
QV_REFLECT_RECORD(ObjectSkinContainerInfo)
    .Field("SkinType", &ObjectSkinContainerInfo::SkinType)
    .Field("SkinPoint", &ObjectSkinContainerInfo::SkinPoint);

const engine::TypeRegistration CharacterSkinControllerImplementationBase::reflection =
    engine::TypeBuilder<CharacterSkinControllerImplementationBase, engine::Behaviour>();
const engine::TypeRegistration CharacterSkinControllerBase::reflection =
    engine::TypeBuilder<CharacterSkinControllerBase, engine::Behaviour>().Field(
        "_implementation", &CharacterSkinControllerBase::_implementation);
// The current skin and the bone cache stay out of the registered fields; they are rebuilt by
// SetSkin and AllBones.
const engine::TypeRegistration CharacterSkinController::reflection =
    engine::TypeBuilder<CharacterSkinController, CharacterSkinControllerBase>()
        .Field("_shouldCalculateBonesOnInitialize", &CharacterSkinController::_shouldCalculateBonesOnInitialize)
        .Field("_skeletonRoot", &CharacterSkinController::_skeletonRoot)
        .Field("_ignoredBones", &CharacterSkinController::_ignoredBones)
        .Field("_skinContainers", &CharacterSkinController::_skinContainers);
const engine::TypeRegistration CharacterMeshRendererSkinController::reflection =
    engine::TypeBuilder<CharacterMeshRendererSkinController, CharacterSkinControllerBase>().Field(
        "_skinContainers", &CharacterMeshRendererSkinController::_skinContainers);
const engine::TypeRegistration CharacterUiImageSkinController::reflection =
    engine::TypeBuilder<CharacterUiImageSkinController, CharacterSkinControllerBase>().Field(
        "_skinContainers", &CharacterUiImageSkinController::_skinContainers);
const engine::TypeRegistration CharacterObjectsSkinController::reflection =
    engine::TypeBuilder<CharacterObjectsSkinController, CharacterSkinControllerBase>().Field(
        "_skinContainers", &CharacterObjectsSkinController::_skinContainers);

} // namespace qv
