#pragma once
// The physics world of an engine: one Bullet dynamics world stepped once per engine fixed
// step (so it follows the fixed step length and stops when the time scale is 0), the layer
// collision matrix, queries, and the trigger, contact and joint-break callbacks delivered
// after each step in a stable order. Components find it through Engine::Server.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Math.h"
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
class btCollisionShape;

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
    // Sets one row of the matrix from a mask (and the matching column, keeping it symmetric).
    void SetLayerCollisionMask(int layer, int mask);
    void ResetLayerCollisionMatrix();

    // One simulation step of `dt` seconds (the engine calls it once per fixed step).
    void Simulate(float dt);
    // Delivers the callbacks the last step produced (the engine calls it after the step).
    void DeliverCallbacks();
    // Shows interpolated or extrapolated bodies `alpha` (0..1) of a step past the last one
    // (the engine calls it after the frame's fixed steps).
    void Interpolate(float alpha);
    // Pushes transforms moved by code and edited collider fields and layers into the world
    // (queries do it by themselves for moved transforms while autoSyncTransforms is on).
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
    void InvalidateAttachments() {
        _attachmentsDirty = true;
        _syncedGlobalVersion = 0;
    }

    // Filtering used by the broadphase.
    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;
    // Whether a query with this mask and trigger rule sees the collider.
    bool PassesQuery(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const;
    // Whether any collider of the body lies on a layer of the mask (its children are then
    // checked one by one).
    static bool BodyMeetsMask(const Rigidbody* body, int layerMask);

private:
    // A pair of colliders that touch (or overlap), kept from step to step and updated in
    // place. Pairs that end stay in the list, out of the index, until their exits are out.
    struct Pair {
        Collider* first = nullptr; // the collider with the smaller id
        Collider* second = nullptr;
        // Taken when the pair begins: a callback may free a collider before its later events.
        std::shared_ptr<ObjectControl> firstControl, secondControl;
        // Read at delivery, when the colliders may have left their body.
        Ref<Rigidbody> firstBody, secondBody;
        Rigidbody* firstBodySeen = nullptr;
        Rigidbody* secondBodySeen = nullptr;
        std::uint64_t key = 0; // the two instance ids
        int stamp = -1;        // the last step that found it touching
        bool trigger = false;
        bool entered = false;      // its enter went out, so an exit is owed
        bool ended = false;        // gone from the index
        bool wantsContacts = false; // somebody answers collision callbacks of this pair
        Vector3 impulse{0};
        Vector3 relativeVelocity{0}; // second relative to first, from the start of the contact
        std::vector<ContactPoint> contacts; // as seen by `first`, from the last step it touched
    };
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    struct Event {
        EventKind kind;
        int pair; // index into _pairs
    };
    // Open-addressed map from a pair's key to its index in _pairs.
    class PairIndex {
    public:
        int Find(std::uint64_t key) const;
        void Insert(std::uint64_t key, int value);
        void Erase(std::uint64_t key);
        void Update(std::uint64_t key, int value);
        void Clear();

    private:
        std::size_t Slot(std::uint64_t key) const;
        void Grow();
        std::vector<std::uint64_t> _keys; // 0 = empty (instance ids are never 0 for both)
        std::vector<int> _values;
        std::size_t _count = 0;
    };

    // With `settings`, the bodies' public fields are applied as well (before each step).
    void Sync(bool settings);
    void SyncIfMoved();
    void SyncBody(Rigidbody* body, float dt, bool settings);
    void SyncCollider(Collider* collider);
    void Attach(Collider* collider);
    void Detach(Collider* collider);
    void RebuildCompound(Rigidbody* body);
    void AddBodyToWorld(Rigidbody* body);
    void RemoveBodyFromWorld(Rigidbody* body);
    void SyncJoints();
    void BuildJoint(Joint* joint);
    void TearDownJoint(Joint* joint);
    void RefreshWriteOrder();
    void WriteBack();
    void CollectPairs();
    int FindOrAddPair(Collider* first, Collider* second, bool trigger);
    // Ends the pair (out of the index); queues its exit when its enter went out.
    void EndPair(int index, bool reportExit);
    void CompactPairs();
    void QueueExitsFor(Collider* collider, bool reportExits);
    void DeliverEvents();
    void DeliverEvent(const Event& e);
    // Which physics callbacks the behaviours that hear about this collider answer.
    static unsigned ListenersOf(const Collider* collider);
    void RefilterAll();
    // Whether two layer sets have a pair the matrix lets collide.
    bool LayersMeet(std::uint32_t a, std::uint32_t b) const;
    // Bullet asks it for each child of a compound body: the children's own layers decide.
    static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);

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
    // Transform::GlobalVersion at the end of the last sync (0: sync needed whatever it says).
    unsigned _syncedGlobalVersion = 0;

    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<Rigidbody*> _writeOrder; // _bodies, parents first
    bool _writeOrderDirty = true;
    std::vector<Joint*> _joints;
    std::vector<Joint*> _brokenJoints;
    std::vector<std::pair<Ref<Joint>, float>> _breakReports;

    std::vector<Pair> _pairs;
    PairIndex _pairIndex;
    std::vector<int> _touched; // pairs found this step
    std::vector<std::pair<std::uint64_t, int>> _sortScratch[6]; // per event kind: key, pair
    std::vector<Event> _events;
    Collision _scratchCollision;
    Engine::SystemId _deliverySystems[5] = {};
    bool _delivering = false;
    int _stepCount = 0;
    float _lastDt = 0.02f;
    Engine::SystemId _stepSystem = 0, _callbackSystem = 0, _interpolationSystem = 0;
};

} // namespace engine
