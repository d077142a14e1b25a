/*
 * Swaps a dying character for a ragdoll: it gathers the transforms under the character's root, has
 * the manager spawn the ragdoll, passes on pose, skin and hit, and then switches off its own
 * object. The pose is gathered before anything is switched off.
 */
#include "gameplay/characters/ragdoll/RagdollControllerBase.h"

#include "economy/skins/SkinInfo.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/characters/ragdoll/CharacterRagdoll.h"
#include "gameplay/characters/ragdoll/CharacterRagdollManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void RagdollControllerBase::OnValidate() {
    // Fills only an empty reference, so a character assigned in the editor is kept.
    if (!_character) _character = GetComponent<CharacterBase>();
}

void RagdollControllerBase::Kill(const SkinInfo* skinInfo, const DamageInfo& damageInfo) {
    OnValidate();
    std::vector<engine::Transform*> transforms;
    // With no character or no root the list stays empty, and the ragdoll keeps the pose it was
    // spawned with.
    if (CharacterBase* character = _character.Get())
        if (engine::Transform* root = character->RootTransform())
            for (engine::Transform* t : root->gameObject()->GetComponentsInChildren<engine::Transform>(false))
                transforms.push_back(t);

    CharacterRagdollManager* manager = CharacterRagdollManager::Instance();
    // The result is stored even when null, so CurrentRagdoll does not go on naming an earlier
    // ragdoll after a failed spawn.
    _characterRagdoll = manager->SpawnRagdoll(_ragdoll.Get(), manager->DefaultTransform());
    if (CharacterRagdoll* ragdoll = _characterRagdoll.Get()) ragdoll->SetupRagdoll(skinInfo, transforms, damageInfo);
    // Only the controller's own object goes; the character root is hidden by the character
    // itself, after its parts have been disposed.
    if (gameObject() != (_character ? _character->gameObject() : nullptr)) gameObject()->SetActive(false);
}

const engine::TypeRegistration RagdollControllerBase::reflection =
    engine::TypeBuilder<RagdollControllerBase, engine::Behaviour>()
        .Field("_character", &RagdollControllerBase::_character)
        .Field("_ragdoll", &RagdollControllerBase::_ragdoll);

} // namespace qv
