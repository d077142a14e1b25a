/*
 * Mirrors colliders, bodies and joints into a Bullet world, steps it and brings poses and contacts
 * back. A fixed step runs Sync, SyncJoints, Bullet's simulation, WriteBack and CollectPairs, in
 * that order; the events queued there reach behaviours in a later loop phase, outside the step.
 * Transform version counters separate moves by code from poses written here, so whoever writes a
 * pose must also store the new version. Queries bring moved transforms up to date and then ask the
 * same world. Registered objects are held as raw pointers and have to unregister before they die.
 */
#include "platform/physics/PhysicsServer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/physics/BulletConvert.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace bt;

namespace {

// The longest ray a query casts; longer or infinite distances are cut to it.
constexpr float MaxRayLength = 1e5f;

// Bullet asks this once when two bounding boxes start to overlap and remembers the answer while
// they do. A change to anything ShouldCollide reads therefore takes effect only after the object
// is reinserted. Installing the callback also replaces Bullet's own group and mask test.
struct FilterCallback : btOverlapFilterCallback {
    explicit FilterCallback(const PhysicsServer* s) : server(s) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return server->ShouldCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsServer* server;
};

// Finds the collider behind a Bullet object. The user index says which type the user pointer has,
// so it must be checked before the cast. For a body, childIndex picks from the attached colliders,
// which RebuildCompound adds to the compound in the same order.
Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == KindCollider) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == KindBody) {
        auto* body = static_cast<Rigidbody*>(o->getUserPointer());
        const auto& children = body->AttachedColliders();
        if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
        // With one collider the index may be -1 or no child index at all, and the answer is still
        // clear. With two colliders and index -1 the result is null.
        if (children.size() == 1) return children[0];
    }
    return nullptr;
}

// The walk starts at the collider's own object and goes up, so the nearest live body wins. A body
// that is no longer alive is passed over and the search continues above it.
Rigidbody* FindBody(const Collider* c) {
    for (GameObject* g = c->gameObject(); g; g = g->Parent())
        if (auto* r = g->GetComponent<Rigidbody>(); r && r->IsAlive()) return r;
    return nullptr;
}

// Taking an object out drops its overlapping pairs, and putting it back makes the broadphase ask
// the filter afresh. Rigid bodies need their own calls because the dynamics world keeps a separate
// list of them.
void Reinsert(btDiscreteDynamicsWorld& world, btCollisionObject* o) {
    if (auto* rb = btRigidBody::upcast(o)) {
        world.removeRigidBody(rb);
        world.addRigidBody(rb);
    } else {
        world.removeCollisionObject(o);
        world.addCollisionObject(o);
    }
}

// A missing control counts as freed, so callers need no null test of their own.
bool Freed(const std::shared_ptr<ObjectControl>& c) { return !c || c->freed; }

// Calls `fn` on every live behaviour of `go` that answers `callback`, while `valid()` holds
// (a callback may free a collider of the event).
template <typename Fn, typename Valid>
void CallBehaviours(GameObject* go, unsigned callback, const char* name, Fn&& fn, Valid&& valid) {
    if (!go || !go->IsAlive() || !(go->Callbacks() & callback)) return;
    const auto& components = go->AllComponents();
    // Counted once, so components that a callback adds do not hear the event in progress: with 3
    // at the start, only indices 0 to 2 are visited. The second bound in the loop covers a list
    // that shrinks meanwhile.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size() && valid(); ++i) {
        Component* c = components[i].get();
        if (!(c->Callbacks() & callback) || !c->IsAlive()) continue;
        auto* b = static_cast<Behaviour*>(c); // only behaviours answer physics callbacks
        Engine::Guard(b, name, [&] { fn(b); });
    }
}

} // namespace

PhysicsServer::PhysicsServer() {
    // The world takes raw pointers to the four parts made before it and does not own them, so they
    // have to be created first and outlive it.
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get());
    _filter = std::make_unique<FilterCallback>(this);
    // The pair cache keeps a raw pointer to the filter, which has to be in place before the first
    // object enters the world.
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static colliders are re-bounded only when code moves them.
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(ToBt(_gravity));
    // These two hooks are process-wide function pointers in Bullet, not members of a world.
    // ChildPairAllowed is therefore static and finds its server through the collider it is given.
    gCompoundChildShapePairCallback = &PhysicsServer::ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &PhysicsServer::ChildPairAllowed;
    ResetLayerCollisionMatrix();
    Engine& engine = Engine::Get();
    // Stepping and delivering are separate systems, so handlers run when Bullet has finished its
    // step and may add or remove colliders without disturbing it.
    _stepSystem = engine.AddSystem(LoopPhase::FixedStep, "physics", [this] { Simulate(Time::fixedDeltaTime()); });
    _callbackSystem = engine.AddSystem(LoopPhase::PostFixed, "physics callbacks", [this] { DeliverCallbacks(); });
    // Exits queued by colliders switched off between steps go out at the next of these.
    const LoopPhase deliveryPoints[5] = {LoopPhase::PreUpdate, LoopPhase::Animation, LoopPhase::PostLate,
                                         LoopPhase::EndOfFrame, LoopPhase::Deliver};
    for (int i = 0; i < 5; ++i)
        _deliverySystems[i] = engine.AddSystem(deliveryPoints[i], "physics queued callbacks", [this] {
            if (!_events.empty() && !_delivering) DeliverEvents();
        });
    _interpolationSystem = engine.AddSystem(LoopPhase::PreUpdate, "physics interpolation", [this] {
        const TimeState& time = Engine::Get().TimeValues();
        // The fraction of a step that has built up since the last one: 0.005 s accumulated with a
        // 0.02 s step gives 0.25. A step length of zero is skipped, as it would divide by zero.
        if (time.fixedDeltaTime > 0)
            Interpolate(static_cast<float>(std::clamp(time.fixedAccumulator / time.fixedDeltaTime, 0.0, 1.0)));
    });
}

PhysicsServer::~PhysicsServer() {
    // The systems' lambdas capture this server, so they have to be removed before it goes. When
    // the engine itself is already gone there is nothing to remove them from.
    if (Engine::Exists()) {
        Engine::Get().RemoveSystem(_stepSystem);
        Engine::Get().RemoveSystem(_callbackSystem);
        Engine::Get().RemoveSystem(_interpolationSystem);
        for (Engine::SystemId id : _deliverySystems) Engine::Get().RemoveSystem(id);
    }
    // Components normally unregister before the server goes; whatever is left is taken out of
    // the world here so Bullet never holds a pointer past its owner.
    for (Joint* j : _joints) {
        // Joints go first because Bullet's constraints point at the rigid bodies. Colliders
        // follow, as detaching one rebuilds its body's compound and needs the body, and bodies
        // come last.
        TearDownJoint(j);
        j->_server = nullptr;
        j->_registeredIndex = -1;
    }
    for (Collider* c : _colliders) {
        Detach(c);
        c->_server = nullptr;
        c->_registeredIndex = -1;
    }
    for (Rigidbody* b : _bodies) {
        RemoveBodyFromWorld(b);
        b->_server = nullptr;
        b->_registered = false;
        b->_registeredIndex = -1;
    }
    // Released by hand while the dispatcher, broadphase and solver still exist, because the
    // world's destructor uses them.
    _world.reset();
}

void PhysicsServer::SetGravity(Vector3 value) {
    _gravity = value;
    _world->setGravity(ToBt(value));
    for (Rigidbody* b : _bodies) {
        b->_settingsDirty = true; // a body's gravity is applied with its settings
        // A sleeping body would otherwise hang where it rests and ignore the new gravity until
        // something woke it.
        if (b->_inWorld) b->_body->activate(true);
    }
}

void PhysicsServer::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::Count || b < 0 || b >= LayerMask::Count) {
        Log::Error("Physics: IgnoreLayerCollision layers must be in 0..31 (got " + std::to_string(a) + ", " +
                   std::to_string(b) + ")");
        return;
    }
    // The matrix has one bit row per layer, and both directions are written so that it stays
    // symmetric. Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    const bool before = GetIgnoreLayerCollision(a, b);
    if (ignore) {
        _collides[a] &= ~(1u << b);
        _collides[b] &= ~(1u << a);
    } else {
        _collides[a] |= 1u << b;
        _collides[b] |= 1u << a;
    }
    // Refiltering reinserts each object in the world, so it is requested only on a real change and
    // is done once, in the next Sync. Version 0 means "not in sync" and makes the next automatic
    // query sync run even if nothing moved.
    if (before != ignore) {
        _matrixChanged = true;
        _syncedGlobalVersion = 0;
    }
}

bool PhysicsServer::GetIgnoreLayerCollision(int a, int b) const {
    // A layer outside the matrix is reported as not ignored.
    if (a < 0 || a >= LayerMask::Count || b < 0 || b >= LayerMask::Count) return false;
    return (_collides[a] & (1u << b)) == 0;
}

int PhysicsServer::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= LayerMask::Count) return 0;
    return static_cast<int>(_collides[layer]);
}

void PhysicsServer::SetLayerCollisionMask(int layer, int mask) {
    if (layer < 0 || layer >= LayerMask::Count) {
        Log::Error("Physics: SetLayerCollisionMask layer must be in 0..31 (got " + std::to_string(layer) + ")");
        return;
    }
    // Going through IgnoreLayerCollision updates the other layers' rows as well. Mask 5 for layer
    // 1 leaves it colliding with layers 0 and 2 only, and rows 0 and 2 keep their bit for layer 1.
    for (int other = 0; other < LayerMask::Count; ++other)
        IgnoreLayerCollision(layer, other, (static_cast<unsigned>(mask) & (1u << other)) == 0);
}

void PhysicsServer::ResetLayerCollisionMatrix() {
    for (auto& row : _collides) row = 0xFFFFFFFFu;
    _matrixChanged = true;
    _syncedGlobalVersion = 0;
}

// Both arguments are sets of layers, and one colliding combination is enough. With layers 1 and 2
// against layer 4, the answer is true if row 1 or row 2 has bit 4. For bodies with several
// colliders this is a coarse test that ChildPairAllowed refines.
bool PhysicsServer::LayersMeet(std::uint32_t a, std::uint32_t b) const {
    for (int layer = 0; layer < LayerMask::Count; ++layer)
        if ((a & (1u << layer)) && (_collides[layer] & b)) return true;
    return false;
}

// Called by Bullet for single children once a compound's bounds overlap something. It lets one
// collider of a body pass through a layer that its sibling hits. A shape without a collider, such
// as a query probe's, is let through here and judged by the query's own filter.
bool PhysicsServer::ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->_server) return true;
    return !ca->_server->GetIgnoreLayerCollision(ca->_builtLayer & 31, cb->_builtLayer & 31);
}

// Decides whether two objects may form a pair at all. The values compared are those recorded when
// the objects were last built or configured, not the current fields, so the answer matches what is
// in the world until the next Sync.
bool PhysicsServer::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        Rigidbody* body = nullptr;
        std::uint32_t layers = 0;
        bool trigger = false;
        bool empty = false;
    };
    auto side = [](const btCollisionObject* o, Side& s) {
        if (o->getUserIndex() == KindCollider) {
            auto* c = static_cast<Collider*>(o->getUserPointer());
            s.body = c->_body;
            s.layers = 1u << (c->_builtLayer & 31);
            s.trigger = c->_builtTrigger;
            return true;
        }
        if (o->getUserIndex() == KindBody) {
            auto* r = static_cast<Rigidbody*>(o->getUserPointer());
            s.body = r;
            s.layers = r->_childLayers;
            s.empty = r->_children.empty();
            return true;
        }
        // Refusing unknown objects here does not affect queries, which use their own callbacks.
        return false; // query probes and anything foreign
    };
    Side sa, sb;
    if (!side(a, sa) || !side(b, sb)) return false;
    // A body whose colliders are all triggers, or that has none, has an empty compound that
    // nothing can touch.
    if (sa.empty || sb.empty) return false;
    // A trigger riding on a body is a separate object, and without this test it would report its
    // own body's solid colliders.
    if (sa.body && sa.body == sb.body) return false;
    if ((sa.body && !sa.body->_appliedDetect) || (sb.body && !sb.body->_appliedDetect)) return false;
    if (!LayersMeet(sa.layers, sb.layers)) return false;
    // Triggers need a body on at least one side: a static trigger senses a body passing through
    // but not a static wall it overlaps. A kinematic body is enough.
    if (sa.trigger || sb.trigger) return sa.body || sb.body;
    // Solid pairs need a body that forces can move, so kinematic against static, or two kinematic
    // bodies, make no contact.
    const bool dynamicA = sa.body && !sa.body->_appliedKinematic;
    const bool dynamicB = sb.body && !sb.body->_appliedKinematic;
    return dynamicA || dynamicB;
}

// ---- registration ----

void PhysicsServer::Register(Collider* c) {
    // The index doubles as the "registered" mark, so a second call does nothing. No shape is built
    // here: the next Sync finds the collider outside the world and attaches it.
    if (c->_registeredIndex >= 0) return;
    c->_server = this;
    c->_registeredIndex = static_cast<int>(_colliders.size());
    _colliders.push_back(c);
    // Forces the next automatic query sync, so a new collider can be hit before the first step.
    _syncedGlobalVersion = 0;
}

void PhysicsServer::Unregister(Collider* c, bool reportExits) {
    if (c->_registeredIndex < 0) return;
    Detach(c);
    const int index = c->_registeredIndex;
    // Removal by swapping in the last entry: taking B out of A, B, C moves C to index 1 and
    // updates C's stored index. The order of the list is not kept.
    _colliders[index] = _colliders.back();
    _colliders[index]->_registeredIndex = index;
    _colliders.pop_back();
    // Has to come after the swap, because when `c` is itself the last entry the line above has
    // just written a valid index into it.
    c->_registeredIndex = -1;
    c->_builtBody = nullptr; // bodies forget colliders that left; so must the collider
    // The exits wait for the next delivery point: the caller may be in the middle of a walk
    // over the objects a handler would change.
    QueueExitsFor(c, reportExits);
}

void PhysicsServer::Register(Rigidbody* b) {
    if (b->_registered) return;
    b->_server = this;
    b->_registered = true;
    b->_registeredIndex = static_cast<int>(_bodies.size());
    _bodies.push_back(b);
    // Comparing list sizes alone would miss one body leaving and another arriving between two
    // steps.
    _writeOrderDirty = true;
    // Colliders below this object may now belong to it instead of a body further up, so their
    // owners have to be looked up again.
    InvalidateAttachments();
}

void PhysicsServer::Unregister(Rigidbody* b) {
    if (!b->_registered) return;
    // With the body already out of the world, the compound rebuilds caused by the Detach calls
    // below skip their broadphase work.
    RemoveBodyFromWorld(b);
    // The walk uses a copy because Detach erases the collider from this very list.
    for (Collider* c : std::vector<Collider*>(b->_children)) Detach(c);
    for (Collider* c : std::vector<Collider*>(b->_triggers)) Detach(c);
    // Detach leaves _builtBody as it is, and a collider whose shape failed may hold it too.
    // Clearing it keeps a later body at the same address from being taken for this one.
    for (Collider* c : _colliders)
        if (c->_builtBody == b) c->_builtBody = nullptr;
    const int index = b->_registeredIndex;
    _bodies[index] = _bodies.back();
    _bodies[index]->_registeredIndex = index;
    _bodies.pop_back();
    _writeOrderDirty = true;
    b->_registered = false;
    b->_registeredIndex = -1;
    InvalidateAttachments();
}

void PhysicsServer::Register(Joint* j) {
    // The constraint is made in SyncJoints at the next step, when both bodies are known to be in
    // the world.
    if (j->_registeredIndex >= 0) return;
    j->_server = this;
    j->_registeredIndex = static_cast<int>(_joints.size());
    _joints.push_back(j);
}

void PhysicsServer::Unregister(Joint* j) {
    if (j->_registeredIndex < 0) return;
    TearDownJoint(j);
    const int index = j->_registeredIndex;
    _joints[index] = _joints.back();
    _joints[index]->_registeredIndex = index;
    _joints.pop_back();
    j->_registeredIndex = -1;
}

// ---- colliders in the world ----

void PhysicsServer::Attach(Collider* c) {
    // A solid collider under a body becomes a child of that body's compound and gets no Bullet
    // object of its own. A trigger, or a collider without a body, gets a separate object. Both
    // paths set _inWorld.
    Transform* t = c->transform();
    Rigidbody* body = FindBody(c);
    if (body && !body->_registered) body = nullptr;
    // Shapes are built with positive scale, while the signed one is kept for comparison: (-2, 1,
    // 1) gives a shape scaled by (2, 1, 1), and a later flip of the sign still counts as a change.
    const Vector3 scale = glm::abs(t->lossyScale());
    // This snapshot is what SyncCollider compares against. It is taken before the shape is made,
    // so that after a failure the key is known and the same bad input is not tried again at each
    // step.
    c->_builtKey = c->GetShapeKey();
    c->_builtScale = t->lossyScale();
    c->_builtTrigger = c->isTrigger;
    c->_builtLayer = c->gameObject()->layer();
    c->_builtBody = body;
    c->_shape = c->CreateShape(scale);
    c->_shapeFailed = !c->_shape;
    if (!c->_shape) return; // logged by the collider; tried again when its fields change
    // ChildPairAllowed reads the collider back from the shape.
    c->_shape->setUserPointer(c);
    c->_syncedVersion = t->Version();
    Vector3 p;
    Quaternion q;
    c->WorldPose(p, q);
    if (body && !c->isTrigger) {
        if (!c->CanBeDynamic())
            Log::Warning("Physics: a concave mesh collider on '" + c->GetName() +
                         "' is part of a body; it only collides while the body is kinematic");
        c->_body = body;
        body->_children.push_back(c);
        c->_inWorld = true;
        RebuildCompound(body);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c->_shape.get());
    // A trigger on a body is kinematic because WriteBack moves it along. The no-response flag
    // leaves contacts being found, which the trigger events need, but keeps them from pushing
    // anything.
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setFriction(c->friction);
    object->setRestitution(c->bounciness);
    object->setUserPointer(c);
    object->setUserIndex(KindCollider);
    object->setWorldTransform(Pose(p, q));
    // Colliders that ride on a body stay awake; static ones sleep so resting bodies cost nothing.
    object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->_body = body;
    if (body) body->_triggers.push_back(c);
    c->_object = std::move(object);
    // The object must be complete by now: insertion can make the broadphase ask the pair filter at
    // once, and that reads the user pointer and `c->_body`.
    _world->addCollisionObject(c->_object.get());
    c->_inWorld = true;
}

void PhysicsServer::Detach(Collider* c) {
    if (!c->_inWorld) {
        c->_shape.reset();
        return;
    }
    c->_inWorld = false;
    if (c->_object) {
        // Out of the world first, since the world and its pairs hold raw pointers to the object.
        _world->removeCollisionObject(c->_object.get());
        c->_object.reset();
        if (c->_body) std::erase(c->_body->_triggers, c);
    } else if (c->_body) {
        std::erase(c->_body->_children, c);
        // The collider is erased before the rebuild, so that the compound no longer points at its
        // shape when the shape is released below.
        RebuildCompound(c->_body);
    }
    c->_body = nullptr;
    c->_childIndex = -1;
    c->_shape.reset();
}

void PhysicsServer::RebuildCompound(Rigidbody* b) {
    btCompoundShape& compound = *b->_compound;
    // Noted before the children are removed, because the filter refuses empty bodies and a change
    // between empty and filled needs new pairs.
    const bool wasEmpty = compound.getNumChildShapes() == 0;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    const btTransform bodyPose = Pose(b->transform()->position(), b->transform()->rotation());
    // Child poses are relative to the body: with the body at (10, 0, 0) and a collider at (12, 0,
    // 0), both unrotated, the child sits at (2, 0, 0).
    const btTransform inverse = bodyPose.inverse();
    for (std::size_t i = 0; i < b->_children.size(); ++i) {
        Collider* c = b->_children[i];
        Vector3 p;
        Quaternion q;
        c->WorldPose(p, q);
        compound.addChildShape(inverse * Pose(p, q), c->_shape.get());
        c->_childIndex = static_cast<int>(i);
    }
    compound.recalculateLocalAabb();
    // One centred collider on the body's own object is the body's shape as it is.
    Collider* only = b->_children.size() == 1 ? b->_children[0] : nullptr;
    // Each condition rules out something a bare shape cannot express: an offset from another
    // object, an offset centre, or a concave mesh. The pointer belongs to the collider and is
    // worked out again at each rebuild.
    const bool direct = only && only->gameObject() == b->gameObject() && only->center == Vector3(0) && only->CanBeDynamic();
    b->_directShape = direct ? only->_shape.get() : nullptr;
    std::uint32_t layers = 0;
    // The union of the children's layers, used by the filter and by BodyMeetsMask: children on
    // layers 0 and 3 give 9.
    for (Collider* c : b->_children) layers |= 1u << (c->_builtLayer & 31);
    const bool layersChanged = layers != b->_childLayers;
    b->_childLayers = layers;
    // A rigid body has one friction and one restitution value for its whole compound, so the first
    // child supplies them.
    if (!b->_children.empty()) {
        b->_body->setFriction(b->_children[0]->friction);
        b->_body->setRestitution(b->_children[0]->bounciness);
    }
    b->_appliedMass = -1.f; // inertia follows the shape
    b->ApplySettings(_lastDt);
    b->_settingsDirty = true; // applied again at the next step, as a new shape may need
    if (b->_inWorld) {
        // Pairs are asked for again only when the filter's answer could differ. Otherwise new
        // bounds are enough, which is cheaper.
        if (wasEmpty != b->_children.empty() || layersChanged)
            Reinsert(*_world, b->_body.get());
        else {
            _world->updateSingleAabb(b->_body.get());
            // Drops the cached contact data of existing pairs, which may still name children by
            // their old indices.
            _world->getPairCache()->cleanProxyFromPairs(b->_body->getBroadphaseHandle(), _dispatcher.get());
        }
    }
}

void PhysicsServer::AddBodyToWorld(Rigidbody* b) {
    if (b->_inWorld) return;
    Transform* t = b->transform();
    b->_body->setCenterOfMassTransform(Pose(t->position(), t->rotation()));
    b->_syncedVersion = t->Version();
    // Settings and pose are applied before insertion because Bullet reads the static flags and the
    // bounds while adding the body.
    b->ApplySettings(_lastDt);
    _world->addRigidBody(b->_body.get());
    b->_inWorld = true;
    b->_settingsDirty = true; // the world set its own gravity; the next step applies ours again
    if (!b->_appliedKinematic) b->_body->activate(true);
}

void PhysicsServer::RemoveBodyFromWorld(Rigidbody* b) {
    if (!b->_inWorld) return;
    // Constraints point at the rigid body, so they go before it does. TearDownJoint does not
    // change _joints, so the walk is not upset.
    for (Joint* j : _joints)
        if (j->_builtA == b || j->_builtB == b) {
            // An empty reference here means the connected body was destroyed. Without this mark
            // SyncJoints would take the joint for one with no partner and pin it to the world.
            if (j->_builtB == b && !j->connectedBody) j->_lostConnectedBody = true;
            TearDownJoint(j);
        }
    _world->removeRigidBody(b->_body.get());
    b->_inWorld = false;
}

// ---- synchronisation ----

void PhysicsServer::SyncBody(Rigidbody* b, float dt, bool settings) {
    GameObject* go = b->gameObject();
    // An inactive body leaves the world but stays registered, and comes back in the first sync
    // that finds it active.
    const bool active = go->activeInHierarchy() && b->IsAlive();
    if (!active) {
        RemoveBodyFromWorld(b);
        return;
    }
    if (!b->_inWorld) AddBodyToWorld(b);
    // A sync made for a query passes false and leaves the flag set, so the step still picks the
    // edits up.
    if (settings && b->_settingsDirty) {
        b->_settingsDirty = false;
        const bool wasKinematic = b->_appliedKinematic;
        const bool wasDetect = b->_appliedDetect;
        b->ApplySettings(dt);
        // The pair filter depends on both values, and existing pairs were judged by the old ones.
        if (wasKinematic != b->_appliedKinematic || wasDetect != b->_appliedDetect)
            Reinsert(*_world, b->_body.get());
    }
    btRigidBody& rb = *b->_body;
    Transform* t = b->transform();
    // Requested moves are written into the transform and then handled below like a move by code.
    // Where only one half was requested, the other keeps its current value. The flags are cleared
    // so that a request is applied once.
    if (b->_hasMovePosition || b->_hasMoveRotation) {
        const Vector3 p = b->_hasMovePosition ? b->_movePosition : t->position();
        const Quaternion q = b->_hasMoveRotation ? b->_moveRotation : t->rotation();
        b->_hasMovePosition = b->_hasMoveRotation = false;
        t->SetPositionAndRotation(p, q);
    }
    const unsigned version = t->Version();
    if (version != b->_syncedVersion) {
        // Stored before the pose is checked, so that a bad pose is logged once and not again at
        // each sync until the transform changes.
        b->_syncedVersion = version;
        if (!Finite(t->position()) || !Finite(t->rotation())) {
            Log::Error("Physics: the transform of body '" + b->GetName() + "' is not a finite pose; the body stays where it was");
            return;
        }
        const btTransform pose = Pose(t->position(), t->rotation());
        if (b->_appliedKinematic)
            rb.setWorldTransform(pose); // the step derives the kinematic velocity from the move
        else {
            // Sets the interpolation pose as well, so a jump by code does not turn into velocity.
            rb.setCenterOfMassTransform(pose);
            rb.activate(true);
        }
        // Automatic bounds updates are off for sleeping objects, so a moved one needs this to be
        // found at its new place.
        _world->updateSingleAabb(&rb);
        b->_syncedVersion = version;
    }
}

void PhysicsServer::SyncCollider(Collider* c) {
    Transform* t = c->transform();
    const unsigned version = t->Version();
    const bool moved = version != c->_syncedVersion;
    // Fields are compared only after one was written; the layer is the object's and tells nobody.
    const bool edited = c->_settingsDirty;
    c->_settingsDirty = false;
    // A collider whose shape could not be built is left alone until an edit changes its shape key.
    // A mesh that failed therefore does not fail and log again at each step.
    if (!c->_inWorld && c->_shapeFailed && (!edited || c->GetShapeKey() == c->_builtKey)) return;
    bool rebuild = !c->_inWorld;
    // Finding the owner walks up the hierarchy, so it is done only when the transform changed or a
    // body came or went.
    if (!rebuild && (moved || _attachmentsDirty)) {
        Rigidbody* body = FindBody(c);
        if (body && !body->_registered) body = nullptr;
        rebuild = body != c->_builtBody;
    }
    // A layer, trigger, shape or scale change cannot be patched in place, because the filter's
    // answer or the shape itself depends on it.
    if (!rebuild)
        rebuild = c->gameObject()->layer() != c->_builtLayer ||
                  (edited && (c->isTrigger != c->_builtTrigger || c->GetShapeKey() != c->_builtKey)) ||
                  (moved && t->lossyScale() != c->_builtScale);
    if (rebuild) {
        // Contact pairs are kept by collider and not by Bullet object. A collider that still
        // touches after being rebuilt goes on with stay events, unless its trigger state changed.
        Detach(c);
        Attach(c);
        return;
    }
    // Surface values: a standalone collider has its own; a compound body takes its first child's.
    btCollisionObject* surface = !edited ? nullptr
                                 : c->_object ? c->_object.get()
                                 : (c->_body && c->_childIndex == 0) ? static_cast<btCollisionObject*>(c->_body->_body.get())
                                                                    : nullptr;
    if (surface && (surface->getFriction() != c->friction || surface->getRestitution() != c->bounciness)) {
        surface->setFriction(c->friction);
        surface->setRestitution(c->bounciness);
    }
    if (!moved) return;
    // Marked as seen before the finite check, for the same single log message as in SyncBody.
    c->_syncedVersion = version;
    Vector3 p;
    Quaternion q;
    c->WorldPose(p, q);
    if (!Finite(p) || !Finite(q)) {
        Log::Error("Physics: the transform of collider '" + c->GetName() + "' is not a finite pose; it stays where it was");
        return;
    }
    if (c->_object) {
        c->_object->setWorldTransform(Pose(p, q));
        _world->updateSingleAabb(c->_object.get());
    } else if (c->_body && c->_childIndex >= 0 && !c->_body->_directShape) {
        Rigidbody* b = c->_body;
        // When the child merely moved along with its body, this comes out as before. A body using
        // the child's shape directly has no offset to update and is skipped.
        const btTransform local = Pose(b->transform()->position(), b->transform()->rotation()).inverse() * Pose(p, q);
        b->_compound->updateChildTransform(c->_childIndex, local, true);
        if (b->_inWorld) _world->updateSingleAabb(b->_body.get());
    }
}

void PhysicsServer::SyncTransforms() { Sync(false); }

void PhysicsServer::SyncIfMoved() {
    // Queries only look for moved transforms; field and layer edits wait for the step.
    if (!autoSyncTransforms) return;
    // Zero is tested first because it asks for a sync regardless of movement. Otherwise an
    // unchanged global version means that no transform moved, and the query costs just this
    // comparison.
    if (_syncedGlobalVersion != 0 && _syncedGlobalVersion == Transform::GlobalVersion()) return;
    Sync(false);
}

void PhysicsServer::Sync(bool settings) {
    // Bodies go first, so that colliders attached next find their body in the world at its current
    // pose.
    for (std::size_t i = 0; i < _bodies.size(); ++i) SyncBody(_bodies[i], _lastDt, settings);
    for (std::size_t i = 0; i < _colliders.size(); ++i) SyncCollider(_colliders[i]);
    _attachmentsDirty = false;
    // After the colliders, so that objects attached just now are covered as well.
    if (_matrixChanged) RefilterAll();
    // Read at the end because SyncBody may itself write transforms when it applies requested
    // moves.
    _syncedGlobalVersion = Transform::GlobalVersion();
}

void PhysicsServer::RefilterAll() {
    _matrixChanged = false;
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    // Reinserting changes the order of the world's own array, so walking that array directly could
    // skip objects or visit them twice.
    std::vector<btCollisionObject*> copy(objects.size());
    for (int i = 0; i < objects.size(); ++i) copy[i] = objects[i];
    for (btCollisionObject* o : copy) Reinsert(*_world, o);
}

// ---- joints ----

void PhysicsServer::SyncJoints() {
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        Joint* j = _joints[i];
        if (j->_broken || !j->IsAlive()) continue;
        Rigidbody* a = j->GetComponent<Rigidbody>();
        Rigidbody* b = j->connectedBody.Get();
        // Had a partner and has none now: the partner was destroyed. This differs from a joint
        // that never had one, which is tied to the world. Assigning a new partner clears the mark.
        if (j->_builtB && !b) j->_lostConnectedBody = true;
        if (b) j->_lostConnectedBody = false;
        // Both ends must be in the world and be different bodies. A null `b` is fine, as it means
        // the joint holds `a` to a fixed point.
        const bool ready = !j->_lostConnectedBody && j->gameObject()->activeInHierarchy() && a && a->_inWorld && (!b || b->_inWorld) && a != b;
        if (j->_constraint && (!ready || a != j->_builtA || b != j->_builtB)) TearDownJoint(j);
        // A limit of zero or less breaks the joint at once, even before it was built. The report
        // holds a Ref because the joint may be gone by the time it is delivered.
        if (j->breakForce <= 0.f || j->breakTorque <= 0.f) {
            TearDownJoint(j);
            j->_broken = true;
            _breakReports.emplace_back(Ref<Joint>(j), j->breakForce);
            continue;
        }
        if (!j->_constraint && ready) BuildJoint(j);
    }
}

void PhysicsServer::BuildJoint(Joint* j) {
    Rigidbody* a = j->GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody.Get();
    Transform* ta = a->transform();
    const btTransform poseA = Pose(ta->position(), ta->rotation());
    Vector3 x = math::SafeNormalize(j->axis);
    // An axis of zero length cannot be normalised, so the object's x axis is used.
    if (glm::length(x) < 0.5f) x = {1, 0, 0};
    // Removes the part of the secondary axis that lies along x, so the two are at right angles.
    // With x = (1, 0, 0) and secondary (1, 1, 0) this leaves (0, 1, 0), and z becomes (0, 0, 1).
    Vector3 y = j->SecondaryAxis() - x * glm::dot(j->SecondaryAxis(), x);
    // The secondary axis was parallel to x or zero. The up axis takes its place, unless x is
    // itself close to up, in which case (1, 0, 0) is used.
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) - x * x.y : Vector3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    const Vector3 z = glm::cross(x, y);
    // The constructor takes rows, so the three axes end up as the columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    // Bullet's bodies carry no scale, so it is multiplied into the anchor: (0, 1, 0) on an object
    // scaled by 2 becomes (0, 2, 0).
    const btTransform frameA(basis, ToBt(j->anchor * ta->lossyScale()));
    btRigidBody* bodyB = b ? b->_body.get() : &btTypedConstraint::getFixedBody();
    const btTransform poseB = b ? Pose(b->transform()->position(), b->transform()->rotation()) : btTransform::getIdentity();
    // Chosen so that both frames coincide in the world right now and the joint starts without
    // strain. With A at the origin, anchor (1, 0, 0) and B at (3, 0, 0), B's frame lies at (-2, 0,
    // 0).
    btTransform frameB = poseB.inverse() * poseA * frameA;
    // Replaces the position alone and keeps the orientation from above. Without a connected body
    // the anchor is a point in world space.
    if (!j->autoConfigureConnectedAnchor)
        frameB.setOrigin(ToBt(b ? j->connectedAnchor * b->transform()->lossyScale() : j->connectedAnchor));
    j->_constraint = j->CreateConstraint(*a->_body, *bodyB, frameA, frameB);
    if (!j->_constraint) return;
    j->_feedback = std::make_unique<btJointFeedback>();
    // The solver writes forces through this raw pointer during the step, so the feedback has to
    // live as long as the constraint does.
    j->_constraint->setJointFeedback(j->_feedback.get());
    j->_constraint->enableFeedback(true);
    // The second argument turns collisions between the linked bodies off, hence the negation.
    _world->addConstraint(j->_constraint.get(), !j->enableCollision);
    j->_builtA = a;
    j->_builtB = b;
    a->_body->activate(true);
    if (b) b->_body->activate(true);
}

void PhysicsServer::TearDownJoint(Joint* j) {
    // Does nothing for a joint without a constraint, so callers need not check first.
    if (!j->_constraint) return;
    if (_world) _world->removeConstraint(j->_constraint.get());
    j->_constraint.reset();
    j->_feedback.reset();
    j->_builtA = j->_builtB = nullptr;
}

// ---- the step ----

void PhysicsServer::Simulate(float dt) {
    if (dt <= 0.f) return;
    if (dt != _lastDt)
        for (Rigidbody* b : _bodies) b->_settingsDirty = true; // damping is worked out per step length
    _lastDt = dt;
    btContactSolverInfo& info = _world->getSolverInfo();
    info.m_numIterations = std::max(1, defaultSolverIterations);
    // Joints come second because they can be built only between bodies that this call has put into
    // the world.
    Sync(true);
    SyncJoints();
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld) continue;
        if (b->_appliedKinematic) {
            btVector3 lin, ang;
            // Bullet works out a kinematic body's velocity during the step, so it is derived here
            // from the move just synced: 0.1 units in 0.02 s is 5 units per second.
            btTransformUtil::calculateVelocity(b->_body->getInterpolationWorldTransform(), b->_body->getWorldTransform(),
                                               dt, lin, ang);
            b->_preStepVelocity = FromBt(lin);
        } else {
            // Kept from before the step because the solver changes velocities on impact, and a new
            // pair reports the speed at which the two met.
            b->_preStepVelocity = FromBt(b->_body->getLinearVelocity());
        }
        const btTransform& pose = b->_body->getWorldTransform();
        // The starting point from which Interpolate blends towards the pose after this step.
        b->_previousPosition = FromBt(pose.getOrigin());
        b->_previousRotation = FromBt(pose.getRotation());
    }
    // With zero substeps Bullet advances once by exactly `dt` and keeps no time accumulator of its
    // own; the engine's loop does that.
    _world->stepSimulation(dt, 0, dt);
    // Writing poses raises the global version. If the world was in sync before, those changes are
    // its own and can be marked as seen. If not, the old number stays, so that the next query
    // still syncs.
    const bool wasSynced = _syncedGlobalVersion == Transform::GlobalVersion();
    WriteBack();
    if (wasSynced) _syncedGlobalVersion = Transform::GlobalVersion();
    for (Joint* j : _joints) {
        if (!j->_constraint || !j->_feedback) continue;
        j->_lastForce = FromBt(j->_feedback->m_appliedForceBodyA);
        j->_lastTorque = FromBt(j->_feedback->m_appliedTorqueBodyA);
        // Reaching the limit exactly still holds: with breakForce 100, a force of 100 keeps the
        // joint and 100.1 breaks it.
        if (glm::length(j->_lastForce) > j->breakForce || glm::length(j->_lastTorque) > j->breakTorque) {
            TearDownJoint(j);
            j->_broken = true;
            _breakReports.emplace_back(Ref<Joint>(j), j->breakForce);
        }
    }
    CollectPairs();
    // Raised after CollectPairs has stamped the touching pairs, so a stamp from this step counts
    // as old in the next.
    ++_stepCount;
}

void PhysicsServer::RefreshWriteOrder() {
    // Parents before children, so that a body nested under another (ragdoll bones) ends where
    // its own simulation put it, not where its parent's move carried it.
    if (_writeOrder.size() == _bodies.size() && !_writeOrderDirty) return;
    _writeOrder = _bodies;
    auto depth = [](Rigidbody* b) {
        int d = 0;
        for (GameObject* g = b->gameObject()->Parent(); g; g = g->Parent()) ++d;
        return d;
    };
    // Stable, so bodies at equal depth keep their order from _bodies.
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                     [&](Rigidbody* a, Rigidbody* b) { return depth(a) < depth(b); });
    _writeOrderDirty = false;
}

void PhysicsServer::WriteBack() {
    RefreshWriteOrder();
    for (Rigidbody* b : _writeOrder) {
        // A kinematic body follows its transform, so there is nothing to write back.
        if (!b->_inWorld || b->_appliedKinematic) continue;
        btRigidBody& rb = *b->_body;
        // A sleeping body still needs its pose back when an ancestor's write-back moved it.
        if (!rb.isActive() && b->transform()->Version() == b->_syncedVersion) continue;
        const btVector3 w = rb.getAngularVelocity();
        const float maxW = std::max(0.f, b->maxAngularVelocity.value());
        // Scales the spin down and keeps its axis: length 10 with a limit of 7 gives a factor of
        // 0.7. A spin of zero never exceeds the limit, so there is no division by zero.
        if (w.length2() > maxW * maxW) rb.setAngularVelocity(w * (maxW / w.length()));
        const btTransform& pose = rb.getWorldTransform();
        Transform* t = b->transform();
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Without this SyncBody would take the written pose for a move by code, set it again and
        // wake the body.
        b->_syncedVersion = t->Version();
        // Compound children moved with the body; riding triggers are placed now.
        for (Collider* c : b->_children) c->_syncedVersion = c->transform()->Version();
        for (Collider* c : b->_triggers) {
            Vector3 p;
            Quaternion q;
            c->WorldPose(p, q);
            // Riding triggers are objects of their own and not part of the compound, so Bullet did
            // not move them with the body.
            c->_object->setWorldTransform(Pose(p, q));
            _world->updateSingleAabb(c->_object.get());
            c->_syncedVersion = c->transform()->Version();
        }
    }
}

void PhysicsServer::Interpolate(float alpha) {
    RefreshWriteOrder();
    // Bodies are chosen before a pose is written: moving a parent can raise the version of a body
    // nested below it, which would then look moved by code and be left out.
    std::vector<Rigidbody*> shown;
    for (Rigidbody* b : _writeOrder)
        // A transform moved by code since the step wins over the shown pose.
        if (b->interpolation != RigidbodyInterpolation::None && b->_inWorld && !b->_appliedKinematic &&
            b->_body->isActive() && b->transform()->Version() == b->_syncedVersion)
            shown.push_back(b);
    for (Rigidbody* b : shown) {
        btRigidBody& rb = *b->_body;
        Transform* t = b->transform();
        const btTransform& pose = rb.getWorldTransform();
        const Vector3 current = FromBt(pose.getOrigin());
        const Quaternion rotation = FromBt(pose.getRotation());
        if (b->interpolation == RigidbodyInterpolation::Interpolate) {
            // Shows a pose between the last two steps, so the picture trails the simulation by up
            // to one step. From x = 1 to x = 2 with alpha 0.25 it shows 1.25.
            t->SetPositionAndRotation(glm::mix(b->_previousPosition, current, alpha),
                                      math::Slerp(b->_previousRotation, rotation, alpha));
        } else {
            // Extrapolation goes on from the latest pose at the current velocity: alpha 0.5 of a
            // 0.02 s step at 3 units per second is 0.03 units ahead.
            const float ahead = alpha * _lastDt;
            const Vector3 w = FromBt(rb.getAngularVelocity());
            const float angle = glm::length(w) * ahead;
            // The angle is spin speed times time. Near zero the axis could not be normalised, so
            // no rotation is used.
            const Quaternion spin = angle > 1e-6f ? glm::angleAxis(angle, glm::normalize(w)) : Quaternion(1, 0, 0, 0);
            t->SetPositionAndRotation(current + FromBt(rb.getLinearVelocity()) * ahead, glm::normalize(spin * rotation));
        }
        // The body keeps its simulated pose: the shown one is not a move by code.
        b->_syncedVersion = t->Version();
        // Attached colliders moved with the shown pose too. Marking them as seen keeps the next
        // sync from treating that as an edit, and triggers stay at their simulated place in the
        // world.
        for (Collider* c : b->_children) c->_syncedVersion = c->transform()->Version();
        for (Collider* c : b->_triggers) c->_syncedVersion = c->transform()->Version();
    }
}

// ---- pairs ----

namespace {
// Packs the two ids into one number, the first in the upper half: ids 2 and 5 give
// 0x0000000200000005. The casts through 32 bits stop a negative id from filling the other half
// with ones. Swapped arguments give a different key, so callers pass the lower id first.
std::uint64_t PairKeyOf(const Collider* first, const Collider* second) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first->GetInstanceID())) << 32) |
           static_cast<std::uint32_t>(second->GetInstanceID());
}
} // namespace

std::size_t PhysicsServer::PairIndex::Slot(std::uint64_t key) const {
    // The top bits of the product: they depend on both ids of the key. (Low bits of a product
    // see only the key's low half, so every pair sharing its second collider would share a slot
    // and the probe runs would grow with that collider's contacts.) The table has at least 64
    // slots and a power-of-two size.
    const std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    // For 64 slots the shift is 58, which leaves 6 bits, 0 to 63. An empty table would give an
    // index out of range, so callers test for that or grow first.
    return static_cast<std::size_t>(h >> (64 - std::countr_zero(_keys.size())));
}

int PhysicsServer::PairIndex::Find(std::uint64_t key) const {
    if (_keys.empty()) return -1;
    const std::size_t mask = _keys.size() - 1;
    // Linear probing that wraps at the end. It stops because Insert keeps at least half the slots
    // free, and a key of 0 marks a free slot.
    for (std::size_t i = Slot(key);; i = (i + 1) & mask) {
        if (_keys[i] == key) return _values[i];
        if (_keys[i] == 0) return -1;
    }
}

void PhysicsServer::PairIndex::Grow() {
    std::vector<std::uint64_t> keys = std::move(_keys);
    std::vector<int> values = std::move(_values);
    // The first growth gives 64 slots and later ones double. Entries are inserted again because
    // their slot depends on the table size, and the doubled table has room for them without
    // growing again.
    const std::size_t size = std::max<std::size_t>(64, keys.size() * 2);
    _keys.assign(size, 0);
    _values.assign(size, -1);
    _count = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != 0) Insert(keys[i], values[i]);
}

void PhysicsServer::PairIndex::Insert(std::uint64_t key, int value) {
    // Keeps the table at most half full: the 33rd entry in 64 slots gives 66 > 64, so it grows to
    // 128. An empty table also grows here, before Slot is used.
    if ((_count + 1) * 2 > _keys.size()) Grow();
    const std::size_t mask = _keys.size() - 1;
    std::size_t i = Slot(key);
    while (_keys[i] != 0 && _keys[i] != key) i = (i + 1) & mask;
    // An existing key has its value replaced and is not counted twice.
    if (_keys[i] == 0) ++_count;
    _keys[i] = key;
    _values[i] = value;
}

void PhysicsServer::PairIndex::Update(std::uint64_t key, int value) {
    // A key that is not in the table is left out, not added.
    if (_keys.empty()) return;
    const std::size_t mask = _keys.size() - 1;
    for (std::size_t i = Slot(key); _keys[i] != 0; i = (i + 1) & mask)
        if (_keys[i] == key) {
            _values[i] = value;
            return;
        }
}

void PhysicsServer::PairIndex::Erase(std::uint64_t key) {
    if (_keys.empty()) return;
    const std::size_t mask = _keys.size() - 1;
    std::size_t i = Slot(key);
    while (_keys[i] != key) {
        if (_keys[i] == 0) return;
        i = (i + 1) & mask;
    }
    // Backward-shift deletion keeps every probe run unbroken without tombstones.
    for (std::size_t j = (i + 1) & mask; _keys[j] != 0; j = (j + 1) & mask) {
        const std::size_t home = Slot(_keys[j]);
        // Tells whether the entry's home slot lies after the hole and up to its own place,
        // counting round the end. Such an entry has to stay, or a search from its home would miss
        // it. With the hole at 5 and an entry at 7, home 6 stays, while home 5 or 4 moves into the
        // hole.
        const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (between) continue;
        _keys[i] = _keys[j];
        _values[i] = _values[j];
        i = j;
    }
    _keys[i] = 0;
    _values[i] = -1;
    --_count;
}

void PhysicsServer::PairIndex::Clear() {
    // Zero keys alone make the old values unreachable, and the table keeps its size for reuse.
    std::fill(_keys.begin(), _keys.end(), 0);
    _count = 0;
}

// Combines the callbacks of the two objects DeliverEvent sends to: the collider's own and its
// body's, if that is another one.
unsigned PhysicsServer::ListenersOf(const Collider* c) {
    const GameObject* own = c->gameObject();
    unsigned mask = own->Callbacks();
    if (c->_body && c->_body->gameObject() != own) mask |= c->_body->gameObject()->Callbacks();
    return mask;
}

int PhysicsServer::FindOrAddPair(Collider* first, Collider* second, bool trigger) {
    const std::uint64_t key = PairKeyOf(first, second);
    int index = _pairIndex.Find(key);
    if (index >= 0 && _pairs[index].trigger != trigger) {
        // A collider turned into a trigger (or back): the old kind of contact ends, its exit
        // in line with this step's other exits.
        Pair& old = _pairs[index];
        // Ended without queueing, because the exit goes into this step's sort lists below; slot 2
        // holds trigger exits and slot 5 collision exits. `old` is last used before the new pair
        // is appended, which may move the array.
        EndPair(index, false);
        if (old.entered && !Freed(old.firstControl) && !Freed(old.secondControl) &&
            ((ListenersOf(first) | ListenersOf(second)) & (old.trigger ? TriggerExitCallback : CollisionExitCallback)))
            _sortScratch[old.trigger ? 2 : 5].emplace_back(old.key, index);
        index = -1;
    }
    if (index >= 0) return index;
    index = static_cast<int>(_pairs.size());
    Pair& p = _pairs.emplace_back();
    p.first = first;
    p.second = second;
    // The shared controls outlive the colliders, so later code can tell that one was freed before
    // it touches the raw pointer.
    p.firstControl = first->Control();
    p.secondControl = second->Control();
    p.key = key;
    p.trigger = trigger;
    // Velocity of the second collider as seen from the first, taken at first contact and kept for
    // the pair's life. A first body moving at 3 towards a still one gives -3. Colliders without a
    // body count as still.
    const Vector3 v1 = first->_body ? first->_body->_preStepVelocity : Vector3(0);
    const Vector3 v2 = second->_body ? second->_body->_preStepVelocity : Vector3(0);
    p.relativeVelocity = v2 - v1;
    _pairIndex.Insert(key, index);
    return index;
}

void PhysicsServer::EndPair(int index, bool reportExit) {
    Pair& p = _pairs[index];
    if (p.ended) return;
    // The record stays in _pairs because queued events refer to it by index. Leaving the index
    // table is what lets a new contact of the same two start a fresh pair.
    p.ended = true;
    _pairIndex.Erase(p.key);
    if (reportExit && p.entered)
        _events.push_back({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, index});
}

void PhysicsServer::CompactPairs() {
    for (std::size_t i = 0; i < _pairs.size();) {
        if (!_pairs[i].ended) {
            ++i;
            continue;
        }
        if (i + 1 != _pairs.size()) {
            // The last pair fills the gap, and `i` is not advanced because that pair may have
            // ended too. With A, ended, C, ended, the last one lands at 1, is dropped in turn, and
            // C then takes index 1. Event indices would no longer fit, so the queue has to be
            // empty.
            _pairs[i] = std::move(_pairs.back());
            if (!_pairs[i].ended) _pairIndex.Update(_pairs[i].key, static_cast<int>(i));
        }
        _pairs.pop_back();
    }
}

void PhysicsServer::CollectPairs() {
    // Ended pairs are dropped once nothing queued refers to them.
    if (_events.empty()) CompactPairs();
    const int step = _stepCount;
    _touched.clear();
    for (auto& list : _sortScratch) list.clear();
    constexpr unsigned collisionCallbacks = CollisionEnterCallback | CollisionStayCallback | CollisionExitCallback;
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even when nothing touches.
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Bodies with several colliders name the child per point; everything else once.
        const bool perPoint0 = o0->getUserIndex() == KindBody &&
                               static_cast<Rigidbody*>(o0->getUserPointer())->AttachedColliders().size() > 1;
        const bool perPoint1 = o1->getUserIndex() == KindBody &&
                               static_cast<Rigidbody*>(o1->getUserPointer())->AttachedColliders().size() > 1;
        // With one possible collider the lookup is done once here and not for each contact point.
        Collider* fixed0 = perPoint0 ? nullptr : ColliderOf(o0, -1);
        Collider* fixed1 = perPoint1 ? nullptr : ColliderOf(o1, -1);
        if ((!perPoint0 && !fixed0) || (!perPoint1 && !fixed1)) continue;
        int lastPair = -1;
        Collider* last0 = nullptr;
        Collider* last1 = nullptr;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Manifolds also hold points whose surfaces are still apart, so contactOffset sets how
            // wide a gap counts as touching.
            if (pt.getDistance() > contactOffset) continue;
            Collider* c0 = perPoint0 ? ColliderOf(o0, pt.m_index0) : fixed0;
            Collider* c1 = perPoint1 ? ColliderOf(o1, pt.m_index1) : fixed1;
            if (c0 != last0 || c1 != last1) {
                last0 = c0;
                last1 = c1;
                // Reset before the checks, so that when one of them fails, the following points of
                // the same two colliders are dropped as well without being checked again.
                lastPair = -1;
                if (!c0 || !c1 || c0 == c1 || !c0->IsAlive() || !c1->IsAlive()) continue;
                // The lower id comes first, so two colliders share one key whichever order Bullet
                // names them in.
                const bool swap = c0->GetInstanceID() > c1->GetInstanceID();
                Collider* first = swap ? c1 : c0;
                Collider* second = swap ? c0 : c1;
                lastPair = FindOrAddPair(first, second, first->_builtTrigger || second->_builtTrigger);
                Pair& p = _pairs[lastPair];
                if (p.stamp != step) {
                    // First touch this step: the per-step values start again.
                    p.stamp = step;
                    // Listed once per step, even if the contact is spread over several manifolds,
                    // whose points and impulses then add up in the one pair.
                    _touched.push_back(lastPair);
                    // The body is remembered in the pair so that an exit can still name it after
                    // the collider has left it. The raw pointer beside it tells cheaply whether
                    // the reference needs replacing.
                    if (first->_body != p.firstBodySeen) p.firstBody = p.firstBodySeen = first->_body;
                    if (second->_body != p.secondBodySeen) p.secondBody = p.secondBodySeen = second->_body;
                    // Contact details are collected only if somebody would receive them; exit
                    // listeners count, since an exit carries the last contacts.
                    p.wantsContacts = !p.trigger && ((ListenersOf(first) | ListenersOf(second)) & collisionCallbacks);
                    p.contacts.clear();
                    p.impulse = Vector3(0);
                }
            }
            if (lastPair < 0) continue;
            Pair& p = _pairs[lastPair];
            if (!p.wantsContacts) continue;
            const bool swap = p.first != c0;
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.f : 1.f);
            ContactPoint cp;
            // Midway between the two surfaces, which lie slightly apart or inside each other.
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = p.first;
            cp.otherCollider = p.second;
            p.contacts.push_back(cp);
            // The stored normal points towards the pair's first collider, so this sum is the push
            // on that collider.
            p.impulse += normal * pt.getAppliedImpulse();
        }
    }
    // Events only for pairs somebody listens to; every pair still keeps its state.
    auto& triggerEnters = _sortScratch[0];
    auto& triggerStays = _sortScratch[1];
    auto& triggerExits = _sortScratch[2];
    auto& collisionEnters = _sortScratch[3];
    auto& collisionStays = _sortScratch[4];
    auto& collisionExits = _sortScratch[5];
    for (int index : _touched) {
        Pair& p = _pairs[index];
        const unsigned listeners = ListenersOf(p.first) | ListenersOf(p.second);
        // With a listener, `entered` is set at delivery and not here. A pair that ends before its
        // enter went out therefore produces no exit either.
        if (!p.entered) {
            if (listeners & (p.trigger ? TriggerEnterCallback : CollisionEnterCallback))
                (p.trigger ? triggerEnters : collisionEnters).emplace_back(p.key, index);
            else
                p.entered = true; // nobody hears it; the exit is still owed
        } else if (listeners & (p.trigger ? TriggerStayCallback : CollisionStayCallback)) {
            (p.trigger ? triggerStays : collisionStays).emplace_back(p.key, index);
        }
    }
    // Pairs that stopped touching.
    const std::size_t pairCount = _pairs.size();
    for (std::size_t i = 0; i < pairCount; ++i) {
        Pair& p = _pairs[i];
        // A stamp from an earlier step means that no contact point named this pair in the current
        // one.
        if (p.ended || p.stamp == step) continue;
        p.ended = true;
        _pairIndex.Erase(p.key);
        // The freed test has to come before ListenersOf, which follows the raw collider pointers.
        if (!p.entered || Freed(p.firstControl) || Freed(p.secondControl)) continue;
        if ((ListenersOf(p.first) | ListenersOf(p.second)) & (p.trigger ? TriggerExitCallback : CollisionExitCallback))
            (p.trigger ? triggerExits : collisionExits).emplace_back(p.key, static_cast<int>(i));
    }
    // Triggers before collisions; within each, enter, stay, exit, each by pair order.
    const EventKind kinds[6] = {EventKind::TriggerEnter,   EventKind::TriggerStay,   EventKind::TriggerExit,
                                EventKind::CollisionEnter, EventKind::CollisionStay, EventKind::CollisionExit};
    for (int k = 0; k < 6; ++k) {
        auto& list = _sortScratch[k];
        // Sorting by key makes the order depend on the colliders' ids and not on the order of
        // Bullet's manifolds.
        if (list.size() > 1) std::sort(list.begin(), list.end());
        for (const auto& [key, index] : list) _events.push_back({kinds[k], index});
    }
}

void PhysicsServer::QueueExitsFor(Collider* c, bool reportExits) {
    // By pair order, like the exits of a step.
    std::vector<std::pair<std::uint64_t, int>> ending;
    for (std::size_t i = 0; i < _pairs.size(); ++i) {
        const Pair& p = _pairs[i];
        if (!p.ended && (p.first == c || p.second == c)) ending.emplace_back(p.key, static_cast<int>(i));
    }
    std::sort(ending.begin(), ending.end());
    // With reportExits false the pairs end silently. Otherwise the exits join the queue behind
    // whatever is already there.
    for (const auto& [key, index] : ending) EndPair(index, reportExits);
}

void PhysicsServer::DeliverCallbacks() {
    // Taken out first, so that breaks reported while handlers run go into a fresh list and not the
    // one being walked.
    auto reports = std::move(_breakReports);
    _breakReports.clear();
    for (auto& [ref, force] : reports) {
        Joint* j = ref.Get();
        if (!j) continue;
        const float f = force;
        CallBehaviours(j->gameObject(), JointBreakCallback, "OnJointBreak", [f](Behaviour* b) { b->OnJointBreak(f); },
                       [] { return true; });
        // Destroyed after its handlers, so that they can still read the joint.
        Destroy(j);
    }
    DeliverEvents();
}

void PhysicsServer::DeliverEvents() {
    // A handler may lead back here. The inner call returns, and the outer loop reaches the new
    // events because it checks the size again each round.
    if (_delivering) return;
    _delivering = true;
    // Clears the flag on leaving the function, even by an exception; a flag left set would stop
    // later deliveries.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_delivering};
    // Callbacks may disable or destroy colliders, which queues more exits behind these.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        // Copied because a handler can add events, which may move the array.
        const Event e = _events[i];
        DeliverEvent(e);
    }
    _events.clear();
    CompactPairs();
}

void PhysicsServer::DeliverEvent(const Event& e) {
    Pair& pair = _pairs[e.pair];
    const bool isEnter = e.kind == EventKind::TriggerEnter || e.kind == EventKind::CollisionEnter;
    const bool isStay = e.kind == EventKind::TriggerStay || e.kind == EventKind::CollisionStay;
    // A collider switched off or destroyed since the step hears no more of it, and neither
    // does the other side: only the exit of a pair whose enter went out.
    if ((isEnter || isStay) && pair.ended) return;
    // Set before sending: if the handler switches the collider off, EndPair then sees that the
    // enter went out and queues the matching exit.
    if (isEnter) pair.entered = true;
    const std::shared_ptr<ObjectControl> c1 = pair.firstControl;
    const std::shared_ptr<ObjectControl> c2 = pair.secondControl;
    // Both tables are indexed by the number of the event kind, so their order has to follow that
    // enum.
    static constexpr unsigned bits[6] = {TriggerEnterCallback,   TriggerStayCallback,   TriggerExitCallback,
                                         CollisionEnterCallback, CollisionStayCallback, CollisionExitCallback};
    static constexpr const char* names[6] = {"OnTriggerEnter",   "OnTriggerStay",   "OnTriggerExit",
                                             "OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    const int kind = static_cast<int>(e.kind);
    const unsigned bit = bits[kind];
    // Sends to the collider's own object and to its body's object.
    auto send = [&](bool isFirst) {
        const std::shared_ptr<ObjectControl>& selfControl = isFirst ? c1 : c2;
        const std::shared_ptr<ObjectControl>& otherControl = isFirst ? c2 : c1;
        if (Freed(selfControl) || Freed(otherControl)) return;
        // Read through the pair each time: a callback may not move it, but keep no stale copy.
        const Pair& p = _pairs[e.pair];
        Collider* self = isFirst ? p.first : p.second;
        Collider* other = isFirst ? p.second : p.first;
        GameObject* objects[2] = {self->gameObject(), nullptr};
        // Read from the pair and not from the collider, which may have been detached by the time
        // an exit is delivered.
        Rigidbody* selfBody = (isFirst ? p.firstBody : p.secondBody).Get();
        Rigidbody* otherBody = (isFirst ? p.secondBody : p.firstBody).Get();
        // The body's object is a second receiver only if it differs from the collider's own, so
        // one holding both hears the event once.
        if (selfBody && selfBody->gameObject() != objects[0]) objects[1] = selfBody->gameObject();
        auto valid = [&] { return !Freed(selfControl) && !Freed(otherControl); };
        if (!p.trigger) {
            Collision& collision = _scratchCollision;
            collision.collider = other;
            collision.rigidbody = otherBody;
            // The pair is stored from the first collider's view, and the second gets it mirrored.
            // An impulse of (0, 5, 0) on the first arrives as (0, -5, 0) at the second, with
            // contact normals and collider roles turned to match.
            collision.impulse = isFirst ? p.impulse : -p.impulse;
            collision.relativeVelocity = isFirst ? p.relativeVelocity : -p.relativeVelocity;
            collision.contacts.assign(p.contacts.begin(), p.contacts.end());
            if (!isFirst)
                for (ContactPoint& cp : collision.contacts) {
                    cp.normal = -cp.normal;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
        }
        for (GameObject* go : objects) {
            // Asked again for the second object, since handlers on the first may have destroyed
            // one of the colliders.
            if (!go || !valid()) continue;
            switch (e.kind) {
            case EventKind::TriggerEnter:
                CallBehaviours(go, bit, names[kind], [other](Behaviour* b) { b->OnTriggerEnter(other); }, valid);
                break;
            case EventKind::TriggerStay:
                CallBehaviours(go, bit, names[kind], [other](Behaviour* b) { b->OnTriggerStay(other); }, valid);
                break;
            case EventKind::TriggerExit:
                CallBehaviours(go, bit, names[kind], [other](Behaviour* b) { b->OnTriggerExit(other); }, valid);
                break;
            case EventKind::CollisionEnter:
            case EventKind::CollisionStay:
            case EventKind::CollisionExit: {
                // Delivery is never re-entered, so the scratch stays this event's meanwhile.
                const Collision& collision = _scratchCollision;
                if (e.kind == EventKind::CollisionEnter)
                    CallBehaviours(go, bit, names[kind], [&](Behaviour* b) { b->OnCollisionEnter(collision); }, valid);
                else if (e.kind == EventKind::CollisionStay)
                    CallBehaviours(go, bit, names[kind], [&](Behaviour* b) { b->OnCollisionStay(collision); }, valid);
                else
                    CallBehaviours(go, bit, names[kind], [&](Behaviour* b) { b->OnCollisionExit(collision); }, valid);
                break;
            }
            }
        }
    };
    send(true);
    send(false);
}

// ---- queries ----

bool PhysicsServer::PassesQuery(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const {
    // Detached colliders are refused here, as are dead ones that have not yet left the world.
    if (!c || !c->IsAlive() || !c->_inWorld) return false;
    if (!LayerMask(layerMask).Contains(c->_builtLayer)) return false;
    if (c->_builtTrigger) {
        if (triggers == QueryTriggerInteraction::Ignore) return false;
        if (triggers == QueryTriggerInteraction::UseGlobal && !queriesHitTriggers) return false;
    }
    return true;
}

// Coarse test on the union of the attached colliders' layers: with children on layers 0 and 3, a
// mask for layer 3 lets the whole body through, and the collector then tests the collider that was
// hit.
bool PhysicsServer::BodyMeetsMask(const Rigidbody* body, int layerMask) {
    return body && (body->_childLayers & static_cast<std::uint32_t>(layerMask)) != 0;
}

namespace {

// What a query accepts: its layers and trigger rule, asked per candidate without allocating.
struct QueryFilter {
    const PhysicsServer* server;
    int layerMask;
    QueryTriggerInteraction triggers;
    bool operator()(const Collider* c) const { return server->PassesQuery(c, layerMask, triggers); }
    // Bodies whose colliders all lie outside the mask are left out before any shape test.
    bool operator()(const btCollisionObject* o) const {
        if (o->getUserIndex() == KindCollider) return (*this)(static_cast<const Collider*>(o->getUserPointer()));
        return o->getUserIndex() == KindBody &&
               PhysicsServer::BodyMeetsMask(static_cast<const Rigidbody*>(o->getUserPointer()), layerMask);
    }
};

// Serves both ray queries. With `all` set it records each hit and leaves the ray at full length;
// without it, each nearer hit shortens the ray so that Bullet can skip what lies behind.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(QueryFilter pass, btVector3 f, btVector3 t, bool a) : passes(pass), from(f), to(t), all(a) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet puts the child's index in this field. For a separate collider
        // object it may be a triangle, which ColliderOf ignores.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(r.m_collisionObject, child);
        // Handing back the unchanged fraction makes Bullet carry on as if nothing was hit, so a
        // refused collider does not hide those behind it.
        if (!c || !passes(c)) return m_closestHitFraction;
        if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        // Some shapes report the normal in their own space, so it is turned by the object's
        // rotation.
        const btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n.length2() > 0 ? n.normalized() : n);
        // The fraction runs along the whole ray: 0.25 of a 100 unit ray is a distance of 25.
        hit.distance = (to - from).length() * r.m_hitFraction;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        nearest = hit;
        hasNearest = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    QueryFilter passes;
    btVector3 from, to;
    bool all;
    std::vector<RaycastHit> hits;
    RaycastHit nearest;
    bool hasNearest = false;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* p, QueryFilter pass) : probe(p), passes(pass) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && passes(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Contact tests can also report points that are close but apart; a positive distance is no
        // overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side, so the collider is taken from the other one.
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        Collider* c = firstIsProbe ? ColliderOf(w1->getCollisionObject(), index1) : ColliderOf(w0->getCollisionObject(), index0);
        // A collider can give several contact points but is listed once.
        if (c && passes(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    QueryFilter passes;
    std::vector<Collider*> found;
};

} // namespace

std::vector<RaycastHit> PhysicsServer::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                  QueryTriggerInteraction triggers) const {
    // Queries are const for callers, yet moved transforms may have to be carried into the world
    // first.
    const_cast<PhysicsServer*>(this)->SyncIfMoved();
    const Vector3 dir = math::SafeNormalize(ray.direction);
    // A zero direction stays short after normalising and finds nothing. Writing the distance test
    // as a negation also rejects NaN.
    if (glm::length(dir) < 0.5f || !(maxDistance > 0) || !Finite(ray.origin) || !Finite(dir)) return {};
    // An infinite distance is accepted and cut here, so that the end point stays finite.
    const float length = std::min(maxDistance, MaxRayLength);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    RayCollector collector({this, layerMask, triggers}, from, to, true);
    _world->rayTest(from, to, collector);
    // Hits arrive in the order Bullet visits objects. Those at equal distance keep that order.
    std::stable_sort(collector.hits.begin(), collector.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return collector.hits;
}

bool PhysicsServer::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers) const {
    const_cast<PhysicsServer*>(this)->SyncIfMoved();
    // Cleared before the checks, so an early return leaves no old result behind.
    hit = {};
    const Vector3 dir = math::SafeNormalize(ray.direction);
    if (glm::length(dir) < 0.5f || !(maxDistance > 0) || !Finite(ray.origin) || !Finite(dir)) return false;
    const float length = std::min(maxDistance, MaxRayLength);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    RayCollector collector({this, layerMask, triggers}, from, to, false);
    _world->rayTest(from, to, collector);
    if (!collector.hasNearest) return false;
    hit = collector.nearest;
    return true;
}

namespace {
// The probe is never added to the world, so it leaves no pairs behind and may live on the stack.
// Sorting by id gives a result order that does not depend on Bullet's traversal.
std::vector<Collider*> Overlap(btDiscreteDynamicsWorld& world, btCollisionShape& shape, const btTransform& pose,
                               QueryFilter pass) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(&probe, pass);
    world.contactTest(&probe, collector);
    std::sort(collector.found.begin(), collector.found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return collector.found;
}
} // namespace

std::vector<Collider*> PhysicsServer::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers) const {
    const_cast<PhysicsServer*>(this)->SyncIfMoved();
    // NaN fails the first test, and a sphere of zero or negative radius overlaps nothing.
    if (!(radius > 0) || !std::isfinite(radius) || !Finite(center)) return {};
    btSphereShape sphere(radius);
    return Overlap(*_world, sphere, Pose(center, Quaternion(1, 0, 0, 0)),
                   {this, layerMask, triggers});
}

std::vector<Collider*> PhysicsServer::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                 int layerMask, QueryTriggerInteraction triggers) const {
    const_cast<PhysicsServer*>(this)->SyncIfMoved();
    // Signs are ignored, so (-1, 2, 1) is the same box as (1, 2, 1). A box that is flat along one
    // axis gives an empty result.
    const Vector3 h = glm::abs(halfExtents);
    if (!(h.x > 0 && h.y > 0 && h.z > 0) || !Finite(h) || !Finite(center) || !Finite(orientation)) return {};
    btBoxShape box(ToBt(h));
    // Bullet takes the margin out of the half extents, so thin boxes need a smaller one: a
    // smallest half extent of 0.1 gives 0.02, while from 0.2 upwards it stays at 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
    return Overlap(*_world, box, Pose(center, orientation),
                   {this, layerMask, triggers});
}

bool PhysicsServer::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) const {
    // Runs the full overlap and looks at whether it found anything, so it follows the same rules
    // and costs the same.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

} // namespace engine
