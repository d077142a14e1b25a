#pragma once
// Base of every level trigger volume. The character's collision hub calls the contact hooks
// (AliveTrigger, PlayerTeamTrigger, AnyTrigger on entry, ExitTrigger on exit). Only the hooks are
// here; the triggers code completes the base.

#include "platform/engine/Component.h"

namespace qv {

class CharacterBase;

class TriggerBase : public engine::Behaviour {
public:
    virtual void AnyTrigger(CharacterBase*) {}
    virtual void ExitTrigger(CharacterBase*) {}
    virtual void PlayerTeamTrigger(CharacterBase*) {}
    virtual void AliveTrigger(CharacterBase*) {}
};

} // namespace qv
