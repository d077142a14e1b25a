#pragma once
// Smooths the flight of a prop's pieces: once the prop breaks, every piece interpolates its
// motion between physics steps. Listens only while enabled.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class TypeRegistration;
}

namespace qv {

class BreakableObject;

class BreakableInterpolate : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<BreakableObject> breakableObject;

private:
    static const engine::TypeRegistration reflection;
    void OnBreak();
};

} // namespace qv
