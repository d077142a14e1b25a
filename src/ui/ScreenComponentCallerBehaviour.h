#pragma once
// A scene component holding a screen-component caller; when automatic, it creates the
// caller's components when it wakes, shows them when enabled and hides them when disabled.

#include "platform/engine/objects/Component.h"
#include "ui/ScreenComponentCaller.h"

namespace qv {

class ScreenComponentCallerBehaviour : public engine::Behaviour {
public:
    ScreenComponentCaller& Caller() { return _caller; }
    bool IsAutomatic() const { return _isAutomatic; }
    void SetAutomatic(bool isAutomatic) { _isAutomatic = isAutomatic; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static const engine::TypeRegistration reflection;
    ScreenComponentCaller _caller;
    bool _isAutomatic = false;
};

} // namespace qv
