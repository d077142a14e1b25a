/*
 * Offers physics to game code as static functions with default arguments, so callers need no
 * server object. A query goes straight to the server, while setters leave values that the server
 * reads at its next step, sync or query. Layer masks are ints with one bit per layer, and the
 * constants below supply the defaults.
 */
#pragma once
// Static access to the running engine's physics world: queries, gravity, solver settings and
// the layer collision matrix. Everything forwards to the engine's PhysicsServer.

#include <array>
#include <string>
#include <vector>

#include "platform/engine/basics/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

// Forward declarations are enough because this header passes these types by pointer or reference.
class Collider;
class PhysicsServer;

class Physics {
public:
    // All 32 bits are set in -1, so each layer is included.
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Everything but layer 2: ~4 is -5, whose only clear bit is bit 2.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    // Finite, unlike a true infinity, but far above the length at which the server cuts rays.
    static constexpr float Infinity = 1e30f;

    static PhysicsServer& Server();

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // `hit` is reset before the cast, so after a miss it holds default values and not an earlier
    // result.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The default mask here includes layer 2, while CheckSphere leaves it out. With default
    // arguments a collider on layer 2 is therefore listed here but does not make CheckSphere true.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion(1, 0, 0, 0), int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    static int defaultSolverIterations();
    static void SetDefaultSolverIterations(int value);
    static int defaultSolverVelocityIterations();
    static void SetDefaultSolverVelocityIterations(int value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    static void SyncTransforms();

    // Passing false makes the two layers collide again. A layer outside 0..31 is logged and
    // changes nothing.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers `layer` collides with, as a mask; setting it keeps the matrix symmetric.
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);
    // Sets the 32 layer names (a project setting) in one go.
    static void SetLayerNames(const std::array<std::string, LayerMask::Count>& names) { LayerMask::SetLayerNames(names); }
};

} // namespace engine
