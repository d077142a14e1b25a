/*
 * Passes static calls through to the PhysicsServer that the running engine holds. The three
 * Raycast overloads all end in the server's single-hit ray cast, and the remaining queries,
 * settings and layer calls map to one server call or field each. No state lives here, so a setting
 * changed through this class and one changed on the server are the same value. The one thing added
 * on the way is a lower limit on the two solver iteration counts.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/runtime/Engine.h"
#include "platform/physics/PhysicsServer.h"

namespace engine {

PhysicsServer& Physics::Server() { return Engine::Get().Server<PhysicsServer>(); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The server fills in a full hit either way; this overload drops it and keeps the yes or no.
    RaycastHit hit;
    // The server normalises the direction, so its length does not stretch the ray: direction (0,
    // 0, 2) with maxDistance 10 still reaches 10 units.
    return Server().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Server().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Server().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Server().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return Server().OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    return Server().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    return Server().CheckSphere(center, radius, layerMask, triggers);
}

Vector3 Physics::gravity() { return Server().gravity(); }
void Physics::SetGravity(Vector3 value) { Server().SetGravity(value); }
int Physics::defaultSolverIterations() { return Server().defaultSolverIterations; }
// Zero and negative counts are stored as 1. The server's field can also be written directly, so
// Simulate applies the same floor again.
void Physics::SetDefaultSolverIterations(int value) { Server().defaultSolverIterations = std::max(1, value); }
int Physics::defaultSolverVelocityIterations() { return Server().defaultSolverVelocityIterations; }
void Physics::SetDefaultSolverVelocityIterations(int value) {
    Server().defaultSolverVelocityIterations = std::max(1, value);
}
bool Physics::queriesHitTriggers() { return Server().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { Server().queriesHitTriggers = value; }
bool Physics::autoSyncTransforms() { return Server().autoSyncTransforms; }
// While this is off, queries see poses as of the last step or the last SyncTransforms call.
void Physics::SetAutoSyncTransforms(bool value) { Server().autoSyncTransforms = value; }
// Carries over moved transforms at once; edited body settings still wait for the next step.
void Physics::SyncTransforms() { Server().SyncTransforms(); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Server().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return Server().GetIgnoreLayerCollision(layer1, layer2); }
int Physics::GetLayerCollisionMask(int layer) { return Server().GetLayerCollisionMask(layer); }
void Physics::SetLayerCollisionMask(int layer, int mask) { Server().SetLayerCollisionMask(layer, mask); }

} // namespace engine
