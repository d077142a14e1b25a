#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/physics/PhysicsServer.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
    if (_server) _server->Unregister(this);
}

void Joint::Awake() {
    // A joint always has a body of its own to hold; like a required component, one is added.
    if (!GetComponent<Rigidbody>()) {
        Log::Warning("Joint on '" + GetName() + "' had no Rigidbody on its object; one was added");
        gameObject()->AddComponent<Rigidbody>();
    }
    Engine::Get().Server<PhysicsServer>().Register(this);
}

void Joint::OnDestroy() {
    if (_server) _server->Unregister(this);
}

} // namespace engine
