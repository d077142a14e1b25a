#pragma once
// The edge of the crowd: a player-team character whose body leaves this volume is lost from
// the crowd (the crowd never loses its last member this way).

#include "platform/engine/objects/Component.h"

namespace engine {
class Collider;
struct TypeRegistration;
} // namespace engine

namespace qv {

class UnrecruitTrigger : public engine::Behaviour {
public:
    void OnTriggerExit(engine::Collider* other) override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
