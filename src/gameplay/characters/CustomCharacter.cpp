/*
 * Adds a mover to the character's life cycle, started after the base parts and stopped after them.
 * The base Initialize calls OnValidate virtually, so an unassigned mover is looked up before it is
 * needed.
 */
#include "gameplay/characters/CustomCharacter.h"

#include "gameplay/crowd/TextAboveObject.h"

#include "economy/idle/IdleCard.h"
#include "gameplay/characters/animation/AnimatorControllerBase.h"
#include "gameplay/movement/MoveController.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void CustomCharacter::OnValidate() {
    CharacterBase::OnValidate();
    if (!_moveController) _moveController = GetComponent<MoveController>();
}

void CustomCharacter::Initialize() {
    CharacterBase::Initialize();
    if (MoveController* mover = _moveController.Get()) mover->Initialize();
}

void CustomCharacter::Dispose() {
    // Must come before the base call, which sets the flag; tested afterwards, it would always skip
    // the mover.
    if (IsDisposed()) return;
    CharacterBase::Dispose();
    if (MoveController* mover = _moveController.Get()) mover->Dispose();
}

void CustomCharacter::PlayUpgradeEffect(IdleCard* card) {
    if (!card) return;
    if (EffectSpawner* effect = _upgradeEffect.Get()) {
        // One spawner serves all cards, so its source is replaced on each call. A card without an
        // effect spawns nothing, but the animator is still asked.
        effect->Info.SourceEffect = card->staticData.effectUpgradeIngame;
        if (effect->Info.SourceEffect) effect->Spawn();
    }
    if (AnimatorControllerBase* animator = AnimatorController()) animator->TryPlayUpgradeEffect(card);
}

const engine::TypeRegistration CustomCharacter::reflection =
    engine::TypeBuilder<CustomCharacter, CharacterBase>()
        .Field("_moveController", &CustomCharacter::_moveController)
        .Field("_textAboveObject", &CustomCharacter::_textAboveObject)
        .Field("_upgradeEffect", &CustomCharacter::_upgradeEffect);

} // namespace qv
