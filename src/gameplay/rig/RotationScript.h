#pragma once
// Spins its object about its own axes, in degrees per scaled second, on the axes switched on.

#include "platform/engine/objects/Component.h"

namespace engine {
class TypeRegistration;
}

namespace qv {

class RotationScript : public engine::Behaviour {
public:
    void Update() override;

    float speedx = 1.f;
    float speedy = 1.f;
    float speedz = 1.f;
    bool X = false;
    bool Y = false;
    bool Z = false;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
