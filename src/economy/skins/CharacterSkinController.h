#pragma once
// Skin controllers put a skin's look on a character: CharacterSkinController onto the skinned
// renderers of its body part containers (binding bones by name under its own skeleton),
// CharacterMeshRendererSkinController onto plain mesh renderers, CharacterObjectsSkinController
// by spawning objects at the skin points of a body part.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/skins/SkinInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class GameObject;
class Image;
class MeshFilter;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CharacterSkinControllerBase;

// A pluggable extra applier of a controller; the game defines none.
class CharacterSkinControllerImplementationBase : public engine::Behaviour {
public:
    CharacterSkinControllerBase* SkinController() const { return _skinController.Get(); }
    void SetSkinController(CharacterSkinControllerBase* controller);
    virtual void Initialize() {}
    virtual void Dispose() {}
    virtual void SetSkin(const SkinInfo*, bool) {}
    virtual void ClearSkin() {}

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<CharacterSkinControllerBase> _skinController;
};

class CharacterSkinControllerBase : public engine::Behaviour {
public:
    virtual void Initialize();
    virtual void Dispose();
    virtual void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther);
    virtual void ClearSkin();
    virtual void SwitchAllActivity(bool) {}

    // Editor data.
    engine::Ref<CharacterSkinControllerImplementationBase> _implementation;

protected:
    bool _hasImplementation = false;

private:
    static const engine::TypeRegistration reflection;
};

struct SkinContainerInfo {
    qv::SkinType SkinType = qv::SkinType::None;
    engine::Ref<engine::SkinnedMeshRenderer> Renderer;
};

class CharacterSkinController : public CharacterSkinControllerBase {
public:
    using BoneMap = std::unordered_map<std::string, engine::Ref<engine::Transform>>;

    void Initialize() override;
    void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) override;
    // Applies one element to every container of its type.
    void SetSkin(const RendererSkinElement& element, bool shouldDisableOther);
    void SwitchAllActivity(bool isActive) override;
    void RefreshSkin() { SetSkin(_currentSkinInfo, true); }
    const SkinInfo* CurrentSkinInfo() const { return _currentSkinInfo; }
    // The bones under the skeleton root by name (the first of a name wins), built on first need.
    const BoneMap& AllBones();

    // Editor data.
    bool _shouldCalculateBonesOnInitialize = false;
    engine::Ref<engine::Transform> _skeletonRoot;
    std::vector<engine::Ref<engine::Transform>> _ignoredBones;
    std::vector<SkinContainerInfo> _skinContainers;

private:
    static const engine::TypeRegistration reflection;
    void Apply(SkinContainerInfo& container, const RendererSkinElement& element);
    // Skin data belongs to the skin assets, which live for the whole process.
    const SkinInfo* _currentSkinInfo = nullptr;
    BoneMap _allBones;
    bool _hasBones = false;
};

struct MeshRendererSkinContainerInfo {
    qv::SkinType SkinType = qv::SkinType::None;
    engine::Ref<engine::MeshRenderer> Renderer;
    engine::Ref<engine::MeshFilter> Filter;
};

// The skin controller of characters drawn by plain mesh renderers (the pack's characters).
class CharacterMeshRendererSkinController : public CharacterSkinControllerBase {
public:
    void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) override;
    void SwitchAllActivity(bool isActive) override;
    const SkinInfo* CurrentSkinInfo() const { return _currentSkinInfo; }
    // Copies mesh, materials and enabled state container by container of equal type; nothing
    // when the container counts differ or there are none.
    void CopyTo(CharacterMeshRendererSkinController& other) const;
    void CopyTo(CharacterSkinController& other) const;

    // Editor data.
    std::vector<MeshRendererSkinContainerInfo> _skinContainers;

private:
    static const engine::TypeRegistration reflection;
    const SkinInfo* _currentSkinInfo = nullptr;
};

struct UiImageSkinContainerInfo {
    qv::SkinType SkinType = qv::SkinType::None;
    engine::Ref<engine::Image> Image;
};

// A preview character drawn by UI images (a popup has no camera of its own for a 3D figure):
// each body part takes the colour of its element's first material, and is shown by the same
// rule as the plain-mesh controller.
class CharacterUiImageSkinController : public CharacterSkinControllerBase {
public:
    void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) override;
    void SwitchAllActivity(bool isActive) override;

    // Editor data.
    std::vector<UiImageSkinContainerInfo> _skinContainers;

private:
    static const engine::TypeRegistration reflection;
};

struct ObjectSkinContainerInfo;

// A component on a spawned skin object: initialised when recorded, disposed when removed.
class ICreatingSkinObject {
public:
    virtual ~ICreatingSkinObject() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

struct ObjectSkinContainerInfo {
    // Containers are copied with their controller's data; listeners stay with the original.
    struct RemovingEvent : engine::Event<engine::GameObject*, ObjectSkinContainerInfo*> {
        RemovingEvent() = default;
        RemovingEvent(const RemovingEvent&) {}
        RemovingEvent& operator=(const RemovingEvent&) { return *this; }
    };
    RemovingEvent OnSkinRemoving;
    qv::SkinType SkinType = qv::SkinType::None;
    std::vector<engine::Ref<engine::Transform>> SkinPoint;
    std::vector<engine::Ref<engine::GameObject>> _createdObjects;

    const std::vector<engine::Ref<engine::GameObject>>& CreatedObjects() const { return _createdObjects; }
    void AddCreated(engine::GameObject* object);
    void RemoveAll(bool shouldDestroy, bool isDestroyImmediate);
    void Dispose() { RemoveAll(false, false); }
    void ClearAll(bool isDestroyImmediate) { RemoveAll(true, isDestroyImmediate); }
};

class CharacterObjectsSkinController : public CharacterSkinControllerBase {
public:
    engine::Event<ObjectSkinContainerInfo*> OnSkinContainerChanged;

    void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) override;
    // Spawns the template at every skin point of the first container of that type, after
    // destroying what that container held; null without a container or a template.
    ObjectSkinContainerInfo* SetSkin(SkinType type, engine::GameObject* skinTemplate,
                                     const std::function<void(engine::GameObject*)>& createCallback);
    // Destroys what it spawned (a preview shown again must not wear two hats).
    void ClearSkin() override;
    // Forgets the spawned objects without destroying them (they go with the character).
    void Dispose() override;
    void ClearAll(bool isDestroyImmediate);
    void Clear(const std::vector<ObjectSkinElement>& elements);
    void ClearSkinForType(SkinType type);
    ObjectSkinContainerInfo* SkinElementForType(SkinType type);

    // Editor data.
    std::vector<ObjectSkinContainerInfo> _skinContainers;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
