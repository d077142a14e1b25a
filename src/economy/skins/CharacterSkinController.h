#pragma once
// Skin controllers put a skin's look on a character: CharacterSkinController onto the skinned
// renderers of its body part containers, CharacterObjectsSkinController by spawning objects at
// the skin points of a body part.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/skins/SkinInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CharacterSkinControllerBase : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void Dispose() {}
    virtual void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) {}
    virtual void ClearSkin() {}
    virtual void SwitchAllActivity(bool) {}
};

struct SkinContainerInfo {
    qv::SkinType SkinType = qv::SkinType::None;
    engine::Ref<engine::SkinnedMeshRenderer> Renderer;
};

class CharacterSkinController : public CharacterSkinControllerBase {
public:
    void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) override;
    void SwitchAllActivity(bool isActive) override;
    void RefreshSkin() { SetSkin(_currentSkinInfo, true); }
    const SkinInfo* CurrentSkinInfo() const { return _currentSkinInfo; }

    // Editor data.
    std::vector<SkinContainerInfo> _skinContainers;

private:
    static const engine::TypeRegistration reflection;
    // Skin data belongs to the skin assets, which live for the whole process.
    const SkinInfo* _currentSkinInfo = nullptr;
};

struct ObjectSkinContainerInfo {
    qv::SkinType SkinType = qv::SkinType::None;
    std::vector<engine::Ref<engine::Transform>> SkinPoint;
    std::vector<engine::Ref<engine::GameObject>> _createdObjects;
};

class CharacterObjectsSkinController : public CharacterSkinControllerBase {
public:
    engine::Event<ObjectSkinContainerInfo*> OnSkinContainerChanged;

    void SetSkin(const SkinInfo* skinInfo, bool shouldDisableOther) override;
    // Spawns the template at every skin point of the first container of that type, after
    // destroying what that container held; null without a container or a template.
    ObjectSkinContainerInfo* SetSkin(SkinType type, engine::GameObject* skinTemplate,
                                     const std::function<void(engine::GameObject*)>& createCallback);
    // Forgets the spawned objects without destroying them (they go with the character).
    void Dispose() override;

    // Editor data.
    std::vector<ObjectSkinContainerInfo> _skinContainers;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
