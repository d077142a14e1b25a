/*
 * Turns the object a little each frame by an amount proportional to the frame's time, so the speed
 * does not depend on the frame rate.
 */
#include "gameplay/rig/RotationScript.h"

#include "platform/engine/runtime/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void RotationScript::Update() {
    // Acts as a mask: a speed of 90 with its axis on and a delta of 0.02 gives 1.8 degrees, and
    // with its axis off gives 0.
    const engine::Vector3 axes(X ? 1.f : 0.f, Y ? 1.f : 0.f, Z ? 1.f : 0.f);
    transform()->Rotate(engine::Vector3(speedx, speedy, speedz) * axes * engine::Time::deltaTime(), engine::Space::Self);
}

const engine::TypeRegistration RotationScript::reflection =
    engine::TypeBuilder<RotationScript, engine::Behaviour>()
        .Field("speedx", &RotationScript::speedx)
        .Field("speedy", &RotationScript::speedy)
        .Field("speedz", &RotationScript::speedz)
        .Field("X", &RotationScript::X)
        .Field("Y", &RotationScript::Y)
        .Field("Z", &RotationScript::Z);

} // namespace qv
