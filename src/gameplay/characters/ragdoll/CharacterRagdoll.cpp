/*
 * Turns a pooled ragdoll into a copy of a character at the moment of a hit, and puts it to rest
 * again before it is handed back. Posing, pushing and returning work over one shared bone list,
 * and the first two find their bones in it by object name. RefreshInfos fills that list, so it
 * must be rebuilt when objects under the ragdoll are renamed, added or removed.
 */
#include "gameplay/characters/ragdoll/CharacterRagdoll.h"

#include "economy/skins/CharacterSkinController.h"
#include "gameplay/characters/ragdoll/CharacterRagdollManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void CharacterRagdoll::SetupRagdoll(const SkinInfo* skinInfo, const std::vector<engine::Transform*>& transforms,
                                    const DamageInfo& damage) {
    SetRagdollSkin(skinInfo);
    // Posing also makes the matched bodies dynamic, so it must come before the impulse: a
    // kinematic body does not respond to forces.
    SetRagdollTransform(transforms);
    AddImpulse(damage);
}

void CharacterRagdoll::SetRagdollSkin(const SkinInfo* skinInfo) {
    if (CharacterSkinControllerBase* skins = _characterSkinController.Get()) skins->SetSkin(skinInfo, true);
}

void CharacterRagdoll::SetRagdollTransform(const std::vector<engine::Transform*>& transforms) {
    for (engine::Transform* source : transforms) {
        if (!source) continue;
        const std::string& name = source->gameObject()->GetName();
        // The first bone with the name wins. A source without a namesake is ignored, and a bone
        // without a source keeps its pose and body state.
        for (RagdollInfo& bone : _transformInfos) {
            if (bone.Name != name) continue;
            engine::Transform* target = bone.Transform.Get();
            if (!target) break;
            // The pose is copied in world space, so a parent listed after its child would carry
            // the child away from the pose just set.
            target->SetPositionAndRotation(source->position(), source->rotation());
            target->SetLocalScale(source->localScale());
            if (engine::Rigidbody* body = bone.HasRb ? bone.Rigidbody.Get() : nullptr) {
                body->SetPosition(source->position());
                body->SetRotation(source->rotation());
                body->isKinematic = false;
                body->interpolation = engine::RigidbodyInterpolation::Interpolate;
            }
            break;
        }
    }
}

void CharacterRagdoll::AddImpulse(const DamageInfo& damage) {
    engine::Rigidbody* damaged = damage.DamagedRigidbody.Get();
    // Without a damaged body there is no push at all, not even on the root.
    if (!damaged) return;
    const std::string& name = damaged->gameObject()->GetName();
    engine::Rigidbody* target = nullptr;
    for (RagdollInfo& bone : _transformInfos)
        if (bone.HasRb && bone.Rigidbody && bone.Name == name) {
            target = bone.Rigidbody.Get();
            break;
        }
    // The hit body may have no counterpart here; the root body then takes the push.
    if (!target) target = _rootRigidbody.Get();
    // The direction is not normalised, so its length counts too: damage 10, multiplier 2 and
    // direction (0, 0, 1) give an impulse of (0, 0, 20).
    if (target) target->AddForce(damage.Damage * damage.ForceMultiplier * damage.ForceDirection, engine::ForceMode::Impulse);
}

void CharacterRagdoll::ReturnToPool() {
    for (RagdollInfo& bone : _transformInfos) {
        engine::Rigidbody* body = bone.HasRb ? bone.Rigidbody.Get() : nullptr;
        if (!body) continue;
        body->interpolation = engine::RigidbodyInterpolation::None;
        // A reused ragdoll must not fly off with the velocities of its last fall.
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
        body->isKinematic = true;
    }
    // Despite its name, this call hands the ragdoll to the pool for reuse.
    CharacterRagdollManager::DestroyRagdollPermanently(this);
}

void CharacterRagdoll::RefreshInfos() {
    // Starting from an empty list keeps repeated calls from adding each bone twice.
    _transformInfos.clear();
    for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true)) {
        RagdollInfo info;
        info.Name = t->gameObject()->GetName();
        info.Transform = t;
        info.Rigidbody = t->GetComponent<engine::Rigidbody>();
        info.HasRb = static_cast<bool>(info.Rigidbody);
        _transformInfos.push_back(std::move(info));
    }
}

QV_REFLECT_RECORD(CharacterRagdoll::RagdollInfo)
    .Field("Name", &CharacterRagdoll::RagdollInfo::Name)
    .Field("Transform", &CharacterRagdoll::RagdollInfo::Transform)
    .Field("HasRb", &CharacterRagdoll::RagdollInfo::HasRb)
    .Field("Rigidbody", &CharacterRagdoll::RagdollInfo::Rigidbody);

const engine::TypeRegistration CharacterRagdoll::reflection =
    engine::TypeBuilder<CharacterRagdoll, engine::Behaviour>()
        .Field("_transformInfos", &CharacterRagdoll::_transformInfos)
        .Field("_rootRigidbody", &CharacterRagdoll::_rootRigidbody)
        .Field("_characterSkinController", &CharacterRagdoll::_characterSkinController);

} // namespace qv
