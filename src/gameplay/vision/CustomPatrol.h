#pragma once
// An enemy's patrol route and its view cone display. Only what the characters call is here; the
// patrol and vision code completes them.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class CharacterBase;

class CustomPatrolBase : public engine::Behaviour {
public:
    virtual void Initialize() {}
    // Disables the patrol.
    virtual void Dispose() { SetEnabled(false); }
    // The attack controller switches the patrol off while it chases.
    void SwitchActivity(bool isActive) { SetEnabled(isActive); }
};

class CustomPatrol : public CustomPatrolBase {
public:
    engine::Ref<CharacterBase> _characterBase;

private:
    static const engine::TypeRegistration reflection;
};

class CustomEnemyVisionController : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void Dispose() {}

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
