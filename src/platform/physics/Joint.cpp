#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsServer.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
    if (_server) _server->Unregister(this);
}

void Joint::Awake() {
    if (!GetComponent<Rigidbody>())
        Log::Error("Joint on '" + GetName() + "' needs a Rigidbody on the same object; it holds nothing until one is added");
    Engine::Get().Server<PhysicsServer>().Register(this);
}

void Joint::OnDestroy() {
    if (_server) _server->Unregister(this);
}

} // namespace engine
