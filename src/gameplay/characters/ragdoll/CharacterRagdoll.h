#pragma once
// A pooled ragdoll: bones named like the character's, some with bodies. It takes a dying
// character's pose and skin and the hit's impulse; back in the pool its bodies are kinematic
// and at rest, so a reused ragdoll starts still.

#include <string>
#include <vector>

#include "gameplay/common/DamageInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Rigidbody;
class Transform;
struct TypeRegistration;
} // namespace engine

namespace qv {

class CharacterSkinControllerBase;
class SkinInfo;

class CharacterRagdoll : public engine::Behaviour {
public:
    struct RagdollInfo {
        std::string Name;
        engine::Ref<engine::Transform> Transform;
        bool HasRb = false;
        engine::Ref<engine::Rigidbody> Rigidbody;
    };

    void SetupRagdoll(const SkinInfo* skinInfo, const std::vector<engine::Transform*>& transforms,
                      const DamageInfo& damage);
    void SetRagdollSkin(const SkinInfo* skinInfo);
    void SetRagdollTransform(const std::vector<engine::Transform*>& transforms);
    void AddImpulse(const DamageInfo& damage);
    void ReturnToPool();
    // Rebuilds the bone list from every transform under the ragdoll.
    void RefreshInfos();

    const std::vector<RagdollInfo>& TransformInfos() const { return _transformInfos; }

    // Editor data.
    std::vector<RagdollInfo> _transformInfos;
    engine::Ref<engine::Rigidbody> _rootRigidbody;
    engine::Ref<CharacterSkinControllerBase> _characterSkinController;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
