#pragma once
// A character that moves by itself (its mover drives it to targets, or after the crowd's lead
// point) and shows a text and a join effect above it; it plays the upgrade effect of an upgrade
// card when the level flow asks.

#include "gameplay/characters/CharacterBase.h"

namespace qv {

class IdleCard;
class MoveController;
class TextAboveObject;

class CustomCharacter : public CharacterBase {
public:
    void Initialize() override;
    void Dispose() override;
    void OnValidate() override;

    // The card's in-game upgrade effect, then the card's upgrade pose once purchases pause.
    void PlayUpgradeEffect(IdleCard* card);

    MoveController* GetMoveController() const { return _moveController.Get(); }
    TextAboveObject* GetTextAboveObject() const { return _textAboveObject.Get(); }

    // Editor data.
    engine::Ref<MoveController> _moveController;
    engine::Ref<TextAboveObject> _textAboveObject;
    engine::Ref<EffectSpawner> _upgradeEffect;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
