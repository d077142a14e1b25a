#pragma once
// The on/off primitive of UI elements: a member of the switchable family says what "on" means
// for it, and an inverse element reads every switch the other way round.

#include "platform/engine/objects/Component.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class SwitchableUiElementBase : public engine::Behaviour {
public:
    void SwitchActivity(bool isActive) { SetActivity(isActive != _isInverse); }
    virtual void SetActivity(bool isActive) = 0;
    // Editor-time hook; nothing runs it in the game.
    virtual void OnValidate() {}

    bool IsInverse() const { return _isInverse; }
    void SetInverse(bool isInverse) { _isInverse = isInverse; }

protected:
    bool _isInverse = false;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
