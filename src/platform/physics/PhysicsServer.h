#pragma once
// The physics world of an engine: one Bullet dynamics world stepped once per engine fixed
// step (so it follows the fixed step length and stops when the time scale is 0), the layer
// collision matrix, queries, and the trigger, contact and joint-break callbacks delivered
// after each step in a stable order. Components find it through Engine::Server.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class Joint;

class PhysicsServer : public EngineServer {
public:
    PhysicsServer();
    ~PhysicsServer() override;

    // World settings.
    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 value);
    int defaultSolverIterations = 6;
    int defaultSolverVelocityIterations = 1;
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;
    // Contacts closer than this count as touching.
    float contactOffset = 0.01f;

    // Layer collision matrix (symmetric; every pair collides by default).
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // The layers that collide with `layer`, as a mask.
    int GetLayerCollisionMask(int layer) const;
    void ResetLayerCollisionMatrix();

    // One simulation step of `dt` seconds (the engine calls it once per fixed step).
    void Simulate(float dt);
    // Delivers the callbacks the last step produced (the engine calls it after the step).
    void DeliverCallbacks();
    // Pushes transforms moved by code (and edited component fields) into the world.
    void SyncTransforms();

    // Queries. maxDistance may be infinity; layerMask selects object layers.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers) const;
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers) const;
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                      QueryTriggerInteraction triggers) const;
    bool CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) const;

    int StepCount() const { return _stepCount; }
    btDiscreteDynamicsWorld& World() { return *_world; }

    // Registration by the components.
    void Register(Collider* collider);
    void Unregister(Collider* collider, bool reportExits);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void Register(Joint* joint);
    void Unregister(Joint* joint);
    // Bodies were added or removed: colliders look for their body again.
    void InvalidateAttachments() { _attachmentsDirty = true; }

    // Filtering used by the broadphase.
    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    struct PairKey {
        int a, b; // instance ids, a < b
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct PairState {
        Collider* first = nullptr; // the collider with the smaller id
        Collider* second = nullptr;
        Ref<Rigidbody> firstBody, secondBody; // read at delivery, when the colliders may have left their body
        bool trigger = false;
        bool touchedThisStep = false;
        Vector3 impulse{0};
        Vector3 relativeVelocity{0}; // second relative to first, from the start of the contact
        std::vector<ContactPoint> contacts; // as seen by `first`
    };
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    struct Event {
        EventKind kind;
        PairState pair;
    };

    void SyncBody(Rigidbody* body, float dt);
    void SyncCollider(Collider* collider);
    void Attach(Collider* collider);
    void Detach(Collider* collider);
    void RebuildCompound(Rigidbody* body);
    void AddBodyToWorld(Rigidbody* body);
    void RemoveBodyFromWorld(Rigidbody* body);
    void SyncJoints();
    void BuildJoint(Joint* joint);
    void TearDownJoint(Joint* joint);
    void WriteBack();
    void CollectPairs();
    void QueueExitsFor(Collider* collider);
    void DeliverEvents();
    void DeliverEvent(const Event& e);
    void RefilterAll();
    bool PassesQuery(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    Vector3 _gravity{0, -9.81f, 0};
    std::uint32_t _collides[LayerMask::Count];
    bool _matrixChanged = false;
    bool _attachmentsDirty = false;

    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<Joint*> _joints;
    std::vector<Joint*> _brokenJoints;
    std::vector<std::pair<Ref<Joint>, float>> _breakReports;

    std::map<PairKey, PairState> _pairs;
    std::vector<Event> _events;
    bool _delivering = false;
    int _stepCount = 0;
    float _lastDt = 0.02f;
    Engine::SystemId _stepSystem = 0, _callbackSystem = 0;
};

} // namespace engine
