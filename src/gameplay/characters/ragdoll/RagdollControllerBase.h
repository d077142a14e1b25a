#pragma once
// On the character: at death it spawns the character's pooled ragdoll in the character's pose,
// wearing its skin and pushed by the killing hit.

#include "gameplay/common/DamageInfo.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CharacterBase;
class CharacterRagdoll;
class SkinInfo;

class RagdollControllerBase : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void Dispose() {}
    void OnValidate();

    // The character must still be whole: its pose is read from the transforms under its root.
    void Kill(const SkinInfo* skinInfo, const DamageInfo& damageInfo);

    // The ragdoll spawned at death; empty before, or when there was no template.
    CharacterRagdoll* CurrentRagdoll() const { return _characterRagdoll.Get(); }

    // Editor data.
    engine::Ref<CharacterBase> _character;
    engine::Ref<CharacterRagdoll> _ragdoll;

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<CharacterRagdoll> _characterRagdoll;
};

} // namespace qv
