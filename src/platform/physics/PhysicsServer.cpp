#include "platform/physics/PhysicsServer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace bt;

namespace {

// The longest ray a query casts; longer or infinite distances are cut to it.
constexpr float MaxRayLength = 1e5f;

struct FilterCallback : btOverlapFilterCallback {
    explicit FilterCallback(const PhysicsServer* s) : server(s) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return server->ShouldCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsServer* server;
};

Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == KindCollider) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == KindBody) {
        auto* body = static_cast<Rigidbody*>(o->getUserPointer());
        const auto& children = body->AttachedColliders();
        if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
        if (children.size() == 1) return children[0];
    }
    return nullptr;
}

Rigidbody* FindBody(const Collider* c) {
    for (GameObject* g = c->gameObject(); g; g = g->Parent())
        if (auto* r = g->GetComponent<Rigidbody>(); r && r->IsAlive()) return r;
    return nullptr;
}

void Reinsert(btDiscreteDynamicsWorld& world, btCollisionObject* o) {
    if (auto* rb = btRigidBody::upcast(o)) {
        world.removeRigidBody(rb);
        world.addRigidBody(rb);
    } else {
        world.removeCollisionObject(o);
        world.addCollisionObject(o);
    }
}

void CallBehaviours(GameObject* go, const char* name, const std::function<void(Behaviour*)>& fn) {
    if (!go || !go->IsAlive()) return;
    const auto& components = go->AllComponents();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components[i].get());
        if (!b || !b->IsAlive()) continue;
        Engine::Guard(b, name, [&] { fn(b); });
    }
}

} // namespace

PhysicsServer::PhysicsServer() {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get());
    _filter = std::make_unique<FilterCallback>(this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static colliders are re-bounded only when code moves them.
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(ToBt(_gravity));
    ResetLayerCollisionMatrix();
    Engine& engine = Engine::Get();
    _stepSystem = engine.AddSystem(LoopPhase::FixedStep, "physics", [this] { Simulate(Time::fixedDeltaTime()); });
    _callbackSystem = engine.AddSystem(LoopPhase::PostFixed, "physics callbacks", [this] { DeliverCallbacks(); });
}

PhysicsServer::~PhysicsServer() {
    if (Engine::Exists()) {
        Engine::Get().RemoveSystem(_stepSystem);
        Engine::Get().RemoveSystem(_callbackSystem);
    }
    // Components normally unregister before the server goes; whatever is left is taken out of
    // the world here so Bullet never holds a pointer past its owner.
    for (Joint* j : _joints) {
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
    _world.reset();
}

void PhysicsServer::SetGravity(Vector3 value) {
    _gravity = value;
    _world->setGravity(ToBt(value));
    for (Rigidbody* b : _bodies)
        if (b->_inWorld) b->_body->activate(true);
}

void PhysicsServer::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::Count || b < 0 || b >= LayerMask::Count) {
        Log::Error("Physics: IgnoreLayerCollision layers must be in 0..31 (got " + std::to_string(a) + ", " +
                   std::to_string(b) + ")");
        return;
    }
    const bool before = GetIgnoreLayerCollision(a, b);
    if (ignore) {
        _collides[a] &= ~(1u << b);
        _collides[b] &= ~(1u << a);
    } else {
        _collides[a] |= 1u << b;
        _collides[b] |= 1u << a;
    }
    if (before != ignore) _matrixChanged = true;
}

bool PhysicsServer::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= LayerMask::Count || b < 0 || b >= LayerMask::Count) return false;
    return (_collides[a] & (1u << b)) == 0;
}

int PhysicsServer::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= LayerMask::Count) return 0;
    return static_cast<int>(_collides[layer]);
}

void PhysicsServer::ResetLayerCollisionMatrix() {
    for (auto& row : _collides) row = 0xFFFFFFFFu;
    _matrixChanged = true;
}

bool PhysicsServer::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        Rigidbody* body = nullptr;
        int layer = 0;
        bool trigger = false;
        bool empty = false;
    };
    auto side = [](const btCollisionObject* o, Side& s) {
        if (o->getUserIndex() == KindCollider) {
            auto* c = static_cast<Collider*>(o->getUserPointer());
            s.body = c->_body;
            s.layer = c->_builtLayer;
            s.trigger = c->_builtTrigger;
            return true;
        }
        if (o->getUserIndex() == KindBody) {
            auto* r = static_cast<Rigidbody*>(o->getUserPointer());
            s.body = r;
            s.layer = r->gameObject()->layer();
            s.empty = r->_children.empty();
            return true;
        }
        return false; // query probes and anything foreign
    };
    Side sa, sb;
    if (!side(a, sa) || !side(b, sb)) return false;
    if (sa.empty || sb.empty) return false;
    if (sa.body && sa.body == sb.body) return false;
    if ((sa.body && !sa.body->_appliedDetect) || (sb.body && !sb.body->_appliedDetect)) return false;
    if (GetIgnoreLayerCollision(sa.layer & 31, sb.layer & 31)) return false;
    if (sa.trigger || sb.trigger) return sa.body || sb.body;
    const bool dynamicA = sa.body && !sa.body->_appliedKinematic;
    const bool dynamicB = sb.body && !sb.body->_appliedKinematic;
    return dynamicA || dynamicB;
}

// ---- registration ----

void PhysicsServer::Register(Collider* c) {
    if (c->_registeredIndex >= 0) return;
    c->_server = this;
    c->_registeredIndex = static_cast<int>(_colliders.size());
    _colliders.push_back(c);
}

void PhysicsServer::Unregister(Collider* c, bool reportExits) {
    if (c->_registeredIndex < 0) return;
    Detach(c);
    const int index = c->_registeredIndex;
    _colliders[index] = _colliders.back();
    _colliders[index]->_registeredIndex = index;
    _colliders.pop_back();
    c->_registeredIndex = -1;
    if (reportExits) QueueExitsFor(c);
    else
        for (auto it = _pairs.begin(); it != _pairs.end();)
            it = (it->second.first == c || it->second.second == c) ? _pairs.erase(it) : std::next(it);
    if (!_delivering && !_events.empty()) DeliverEvents();
}

void PhysicsServer::Register(Rigidbody* b) {
    if (b->_registered) return;
    b->_server = this;
    b->_registered = true;
    b->_registeredIndex = static_cast<int>(_bodies.size());
    _bodies.push_back(b);
    _attachmentsDirty = true;
}

void PhysicsServer::Unregister(Rigidbody* b) {
    if (!b->_registered) return;
    RemoveBodyFromWorld(b);
    for (Collider* c : std::vector<Collider*>(b->_children)) Detach(c);
    for (Collider* c : std::vector<Collider*>(b->_triggers)) Detach(c);
    for (Collider* c : _colliders)
        if (c->_builtBody == b) c->_builtBody = nullptr;
    const int index = b->_registeredIndex;
    _bodies[index] = _bodies.back();
    _bodies[index]->_registeredIndex = index;
    _bodies.pop_back();
    b->_registered = false;
    b->_registeredIndex = -1;
    _attachmentsDirty = true;
}

void PhysicsServer::Register(Joint* j) {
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
    Transform* t = c->transform();
    Rigidbody* body = FindBody(c);
    if (body && !body->_registered) body = nullptr;
    const Vector3 scale = glm::abs(t->lossyScale());
    c->_builtKey = c->GetShapeKey();
    c->_builtScale = t->lossyScale();
    c->_builtTrigger = c->isTrigger;
    c->_builtLayer = c->gameObject()->layer();
    c->_builtBody = body;
    c->_shape = c->CreateShape(scale);
    if (!c->_shape) return;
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
        _world->removeCollisionObject(c->_object.get());
        c->_object.reset();
        if (c->_body) std::erase(c->_body->_triggers, c);
    } else if (c->_body) {
        std::erase(c->_body->_children, c);
        RebuildCompound(c->_body);
    }
    c->_body = nullptr;
    c->_childIndex = -1;
    c->_shape.reset();
}

void PhysicsServer::RebuildCompound(Rigidbody* b) {
    btCompoundShape& compound = *b->_compound;
    const bool wasEmpty = compound.getNumChildShapes() == 0;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    const btTransform bodyPose = Pose(b->transform()->position(), b->transform()->rotation());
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
    if (!b->_children.empty()) {
        b->_body->setFriction(b->_children[0]->friction);
        b->_body->setRestitution(b->_children[0]->bounciness);
    }
    b->_appliedMass = -1.f; // inertia follows the shape
    b->ApplySettings(_lastDt);
    if (b->_inWorld) {
        if (wasEmpty != b->_children.empty())
            Reinsert(*_world, b->_body.get());
        else {
            _world->updateSingleAabb(b->_body.get());
            _world->getPairCache()->cleanProxyFromPairs(b->_body->getBroadphaseHandle(), _dispatcher.get());
        }
    }
}

void PhysicsServer::AddBodyToWorld(Rigidbody* b) {
    if (b->_inWorld) return;
    Transform* t = b->transform();
    b->_body->setCenterOfMassTransform(Pose(t->position(), t->rotation()));
    b->_syncedVersion = t->Version();
    b->ApplySettings(_lastDt);
    _world->addRigidBody(b->_body.get());
    b->_inWorld = true;
    if (!b->_appliedKinematic) b->_body->activate(true);
}

void PhysicsServer::RemoveBodyFromWorld(Rigidbody* b) {
    if (!b->_inWorld) return;
    for (Joint* j : _joints)
        if (j->_builtA == b || j->_builtB == b) TearDownJoint(j);
    _world->removeRigidBody(b->_body.get());
    b->_inWorld = false;
}

// ---- synchronisation ----

void PhysicsServer::SyncBody(Rigidbody* b, float dt) {
    GameObject* go = b->gameObject();
    const bool active = go->activeInHierarchy() && b->IsAlive();
    if (!active) {
        RemoveBodyFromWorld(b);
        return;
    }
    if (!b->_inWorld) AddBodyToWorld(b);
    const bool wasKinematic = b->_appliedKinematic;
    const bool wasDetect = b->_appliedDetect;
    b->ApplySettings(dt);
    if (wasKinematic != b->_appliedKinematic || wasDetect != b->_appliedDetect) Reinsert(*_world, b->_body.get());
    btRigidBody& rb = *b->_body;
    Transform* t = b->transform();
    if (b->_hasMovePosition || b->_hasMoveRotation) {
        const Vector3 p = b->_hasMovePosition ? b->_movePosition : t->position();
        const Quaternion q = b->_hasMoveRotation ? b->_moveRotation : t->rotation();
        b->_hasMovePosition = b->_hasMoveRotation = false;
        t->SetPositionAndRotation(p, q);
    }
    const unsigned version = t->Version();
    if (version != b->_syncedVersion) {
        const btTransform pose = Pose(t->position(), t->rotation());
        if (b->_appliedKinematic)
            rb.setWorldTransform(pose); // the step derives the kinematic velocity from the move
        else {
            rb.setCenterOfMassTransform(pose);
            rb.activate(true);
        }
        _world->updateSingleAabb(&rb);
        b->_syncedVersion = version;
    }
}

void PhysicsServer::SyncCollider(Collider* c) {
    Transform* t = c->transform();
    const unsigned version = t->Version();
    const bool moved = version != c->_syncedVersion;
    bool rebuild = !c->_inWorld;
    if (!rebuild && (moved || _attachmentsDirty)) {
        Rigidbody* body = FindBody(c);
        if (body && !body->_registered) body = nullptr;
        rebuild = body != c->_builtBody;
    }
    if (!rebuild)
        rebuild = c->isTrigger != c->_builtTrigger || c->gameObject()->layer() != c->_builtLayer ||
                  c->GetShapeKey() != c->_builtKey || (moved && t->lossyScale() != c->_builtScale);
    if (rebuild) {
        Detach(c);
        Attach(c);
        return;
    }
    if (!moved) return;
    c->_syncedVersion = version;
    Vector3 p;
    Quaternion q;
    c->WorldPose(p, q);
    if (c->_object) {
        c->_object->setWorldTransform(Pose(p, q));
        _world->updateSingleAabb(c->_object.get());
    } else if (c->_body && c->_childIndex >= 0) {
        Rigidbody* b = c->_body;
        const btTransform local = Pose(b->transform()->position(), b->transform()->rotation()).inverse() * Pose(p, q);
        b->_compound->updateChildTransform(c->_childIndex, local, true);
        if (b->_inWorld) _world->updateSingleAabb(b->_body.get());
    }
}

void PhysicsServer::SyncTransforms() {
    for (std::size_t i = 0; i < _bodies.size(); ++i) SyncBody(_bodies[i], _lastDt);
    for (std::size_t i = 0; i < _colliders.size(); ++i) SyncCollider(_colliders[i]);
    _attachmentsDirty = false;
    if (_matrixChanged) RefilterAll();
}

void PhysicsServer::RefilterAll() {
    _matrixChanged = false;
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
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
        const bool ready = j->gameObject()->activeInHierarchy() && a && a->_inWorld && (!b || b->_inWorld) && a != b;
        if (j->_constraint && (!ready || a != j->_builtA || b != j->_builtB)) TearDownJoint(j);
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
    if (glm::length(x) < 0.5f) x = {1, 0, 0};
    Vector3 y = j->SecondaryAxis() - x * glm::dot(j->SecondaryAxis(), x);
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) - x * x.y : Vector3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    const Vector3 z = glm::cross(x, y);
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    const btTransform frameA(basis, ToBt(j->anchor * ta->lossyScale()));
    btRigidBody* bodyB = b ? b->_body.get() : &btTypedConstraint::getFixedBody();
    const btTransform poseB = b ? Pose(b->transform()->position(), b->transform()->rotation()) : btTransform::getIdentity();
    btTransform frameB = poseB.inverse() * poseA * frameA;
    if (!j->autoConfigureConnectedAnchor)
        frameB.setOrigin(ToBt(b ? j->connectedAnchor * b->transform()->lossyScale() : j->connectedAnchor));
    j->_constraint = j->CreateConstraint(*a->_body, *bodyB, frameA, frameB);
    if (!j->_constraint) return;
    j->_feedback = std::make_unique<btJointFeedback>();
    j->_constraint->setJointFeedback(j->_feedback.get());
    j->_constraint->enableFeedback(true);
    _world->addConstraint(j->_constraint.get(), !j->enableCollision);
    j->_builtA = a;
    j->_builtB = b;
    a->_body->activate(true);
    if (b) b->_body->activate(true);
}

void PhysicsServer::TearDownJoint(Joint* j) {
    if (!j->_constraint) return;
    if (_world) _world->removeConstraint(j->_constraint.get());
    j->_constraint.reset();
    j->_feedback.reset();
    j->_builtA = j->_builtB = nullptr;
}

// ---- the step ----

void PhysicsServer::Simulate(float dt) {
    if (dt <= 0.f) return;
    _lastDt = dt;
    btContactSolverInfo& info = _world->getSolverInfo();
    info.m_numIterations = std::max(1, defaultSolverIterations);
    SyncTransforms();
    SyncJoints();
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld) continue;
        if (b->_appliedKinematic) {
            btVector3 lin, ang;
            btTransformUtil::calculateVelocity(b->_body->getInterpolationWorldTransform(), b->_body->getWorldTransform(),
                                               dt, lin, ang);
            b->_preStepVelocity = FromBt(lin);
        } else {
            b->_preStepVelocity = FromBt(b->_body->getLinearVelocity());
        }
    }
    _world->stepSimulation(dt, 0, dt);
    WriteBack();
    for (Joint* j : _joints) {
        if (!j->_constraint || !j->_feedback) continue;
        j->_lastForce = FromBt(j->_feedback->m_appliedForceBodyA);
        j->_lastTorque = FromBt(j->_feedback->m_appliedTorqueBodyA);
        if (glm::length(j->_lastForce) > j->breakForce || glm::length(j->_lastTorque) > j->breakTorque) {
            TearDownJoint(j);
            j->_broken = true;
            _breakReports.emplace_back(Ref<Joint>(j), j->breakForce);
        }
    }
    CollectPairs();
    ++_stepCount;
}

void PhysicsServer::WriteBack() {
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld || b->_appliedKinematic) continue;
        btRigidBody& rb = *b->_body;
        if (!rb.isActive()) continue;
        const btVector3 w = rb.getAngularVelocity();
        const float maxW = std::max(0.f, b->maxAngularVelocity);
        if (w.length2() > maxW * maxW) rb.setAngularVelocity(w * (maxW / w.length()));
        const btTransform& pose = rb.getWorldTransform();
        Transform* t = b->transform();
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b->_syncedVersion = t->Version();
        // Compound children moved with the body; only riding triggers need a new pose.
        for (Collider* c : b->_children) c->_syncedVersion = c->transform()->Version();
    }
}

void PhysicsServer::CollectPairs() {
    std::map<PairKey, PairState> current;
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > contactOffset) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->IsAlive() || !c1->IsAlive()) continue;
            const bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            Collider* first = swap ? c1 : c0;
            Collider* second = swap ? c0 : c1;
            PairState& st = current[{first->GetInstanceID(), second->GetInstanceID()}];
            if (!st.first) {
                st.first = first;
                st.second = second;
                st.trigger = first->_builtTrigger || second->_builtTrigger;
                st.firstBody = first->_body;
                st.secondBody = second->_body;
                const Vector3 v1 = first->_body ? first->_body->_preStepVelocity : Vector3(0);
                const Vector3 v2 = second->_body ? second->_body->_preStepVelocity : Vector3(0);
                st.relativeVelocity = v2 - v1;
            }
            if (st.trigger) continue;
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.f : 1.f);
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = first;
            cp.otherCollider = second;
            st.contacts.push_back(cp);
            st.impulse += normal * pt.getAppliedImpulse();
        }
    }
    std::vector<Event> enters, stays, exits;
    for (auto& [key, st] : current) {
        auto old = _pairs.find(key);
        if (old == _pairs.end())
            enters.push_back({st.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, st});
        else {
            // The velocity of the first contact is what impacts are judged by.
            if (!st.trigger) st.relativeVelocity = old->second.relativeVelocity;
            stays.push_back({st.trigger ? EventKind::TriggerStay : EventKind::CollisionStay, st});
        }
    }
    for (auto& [key, st] : _pairs)
        if (!current.count(key)) exits.push_back({st.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, st});
    _pairs = std::move(current);
    // Triggers before collisions; within each, enter, stay, exit, each by pair order.
    for (bool triggers : {true, false})
        for (auto* list : {&enters, &stays, &exits})
            for (Event& e : *list)
                if (e.pair.trigger == triggers) _events.push_back(std::move(e));
}

void PhysicsServer::QueueExitsFor(Collider* c) {
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second.first == c || it->second.second == c) {
            _events.push_back({it->second.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, it->second});
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsServer::DeliverCallbacks() {
    auto reports = std::move(_breakReports);
    _breakReports.clear();
    for (auto& [ref, force] : reports) {
        Joint* j = ref.Get();
        if (!j) continue;
        const float f = force;
        CallBehaviours(j->gameObject(), "OnJointBreak", [f](Behaviour* b) { b->OnJointBreak(f); });
        Destroy(j);
    }
    DeliverEvents();
}

void PhysicsServer::DeliverEvents() {
    if (_delivering) return;
    _delivering = true;
    // Callbacks may disable or destroy colliders, which queues more exits behind these.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const Event e = _events[i];
        DeliverEvent(e);
    }
    _events.clear();
    _delivering = false;
}

void PhysicsServer::DeliverEvent(const Event& e) {
    const std::shared_ptr<ObjectControl> c1 = e.pair.first->Control();
    const std::shared_ptr<ObjectControl> c2 = e.pair.second->Control();
    auto freed = [](const std::shared_ptr<ObjectControl>& c) { return !c || c->freed; };
    // Sends to the collider's own object and to its body's object.
    auto send = [&](Collider* self, Collider* other, const std::shared_ptr<ObjectControl>& selfControl,
                    const std::shared_ptr<ObjectControl>& otherControl, bool isFirst) {
        if (freed(selfControl) || freed(otherControl)) return;
        GameObject* objects[2] = {self->gameObject(), nullptr};
        Rigidbody* selfBody = (isFirst ? e.pair.firstBody : e.pair.secondBody).Get();
        Rigidbody* otherBody = (isFirst ? e.pair.secondBody : e.pair.firstBody).Get();
        if (selfBody && selfBody->gameObject() != objects[0]) objects[1] = selfBody->gameObject();
        Collision collision;
        const bool isCollision = e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionStay ||
                                 e.kind == EventKind::CollisionExit;
        if (isCollision) {
            collision.collider = other;
            collision.rigidbody = otherBody;
            collision.impulse = isFirst ? e.pair.impulse : -e.pair.impulse;
            collision.relativeVelocity = isFirst ? e.pair.relativeVelocity : -e.pair.relativeVelocity;
            collision.contacts = e.pair.contacts;
            if (!isFirst)
                for (ContactPoint& cp : collision.contacts) {
                    cp.normal = -cp.normal;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
        }
        for (GameObject* go : objects) {
            if (!go || freed(selfControl) || freed(otherControl)) continue;
            switch (e.kind) {
            case EventKind::TriggerEnter:
                CallBehaviours(go, "OnTriggerEnter", [other](Behaviour* b) { b->OnTriggerEnter(other); });
                break;
            case EventKind::TriggerStay:
                CallBehaviours(go, "OnTriggerStay", [other](Behaviour* b) { b->OnTriggerStay(other); });
                break;
            case EventKind::TriggerExit:
                CallBehaviours(go, "OnTriggerExit", [other](Behaviour* b) { b->OnTriggerExit(other); });
                break;
            case EventKind::CollisionEnter:
                CallBehaviours(go, "OnCollisionEnter", [&](Behaviour* b) { b->OnCollisionEnter(collision); });
                break;
            case EventKind::CollisionStay:
                CallBehaviours(go, "OnCollisionStay", [&](Behaviour* b) { b->OnCollisionStay(collision); });
                break;
            case EventKind::CollisionExit:
                CallBehaviours(go, "OnCollisionExit", [&](Behaviour* b) { b->OnCollisionExit(collision); });
                break;
            }
        }
    };
    send(e.pair.first, e.pair.second, c1, c2, true);
    send(e.pair.second, e.pair.first, c2, c1, false);
}

// ---- queries ----

bool PhysicsServer::PassesQuery(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const {
    if (!c || !c->IsAlive() || !c->_inWorld) return false;
    if (!LayerMask(layerMask).Contains(c->_builtLayer)) return false;
    if (c->_builtTrigger) {
        if (triggers == QueryTriggerInteraction::Ignore) return false;
        if (triggers == QueryTriggerInteraction::UseGlobal && !queriesHitTriggers) return false;
    }
    return true;
}

namespace {

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsServer* s, std::function<bool(const Collider*)> pass, btVector3 f, btVector3 t, bool a)
        : server(s), passes(std::move(pass)), from(f), to(t), all(a) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == KindCollider) return passes(static_cast<const Collider*>(o->getUserPointer()));
        return o->getUserIndex() == KindBody; // children are checked one by one
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(r.m_collisionObject, child);
        if (!c || !passes(c)) return m_closestHitFraction;
        if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        const btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n.length2() > 0 ? n.normalized() : n);
        hit.distance = (to - from).length() * r.m_hitFraction;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        hits.assign(1, hit);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    const PhysicsServer* server;
    std::function<bool(const Collider*)> passes;
    btVector3 from, to;
    bool all;
    std::vector<RaycastHit> hits;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* p, std::function<bool(const Collider*)> pass) : probe(p), passes(std::move(pass)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == probe) return false;
        if (o->getUserIndex() == KindCollider) return passes(static_cast<const Collider*>(o->getUserPointer()));
        return o->getUserIndex() == KindBody;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        Collider* c = firstIsProbe ? ColliderOf(w1->getCollisionObject(), index1) : ColliderOf(w0->getCollisionObject(), index0);
        if (c && passes(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    std::function<bool(const Collider*)> passes;
    std::vector<Collider*> found;
};

} // namespace

std::vector<RaycastHit> PhysicsServer::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                  QueryTriggerInteraction triggers) const {
    auto* self = const_cast<PhysicsServer*>(this);
    if (autoSyncTransforms) self->SyncTransforms();
    const Vector3 dir = math::SafeNormalize(ray.direction);
    if (glm::length(dir) < 0.5f || !(maxDistance > 0)) return {};
    const float length = std::min(maxDistance, MaxRayLength);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    RayCollector collector(this, [=, this](const Collider* c) { return PassesQuery(c, layerMask, triggers); }, from, to, true);
    _world->rayTest(from, to, collector);
    std::stable_sort(collector.hits.begin(), collector.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return collector.hits;
}

bool PhysicsServer::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers) const {
    auto* self = const_cast<PhysicsServer*>(this);
    if (autoSyncTransforms) self->SyncTransforms();
    hit = {};
    const Vector3 dir = math::SafeNormalize(ray.direction);
    if (glm::length(dir) < 0.5f || !(maxDistance > 0)) return false;
    const float length = std::min(maxDistance, MaxRayLength);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    RayCollector collector(this, [=, this](const Collider* c) { return PassesQuery(c, layerMask, triggers); }, from, to, false);
    _world->rayTest(from, to, collector);
    if (collector.hits.empty()) return false;
    hit = collector.hits[0];
    return true;
}

namespace {
std::vector<Collider*> Overlap(btDiscreteDynamicsWorld& world, btCollisionShape& shape, const btTransform& pose,
                               std::function<bool(const Collider*)> pass) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(&probe, std::move(pass));
    world.contactTest(&probe, collector);
    std::sort(collector.found.begin(), collector.found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return collector.found;
}
} // namespace

std::vector<Collider*> PhysicsServer::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers) const {
    auto* self = const_cast<PhysicsServer*>(this);
    if (autoSyncTransforms) self->SyncTransforms();
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    return Overlap(*_world, sphere, Pose(center, Quaternion(1, 0, 0, 0)),
                   [=, this](const Collider* c) { return PassesQuery(c, layerMask, triggers); });
}

std::vector<Collider*> PhysicsServer::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                 int layerMask, QueryTriggerInteraction triggers) const {
    auto* self = const_cast<PhysicsServer*>(this);
    if (autoSyncTransforms) self->SyncTransforms();
    const Vector3 h = glm::abs(halfExtents);
    if (!(h.x > 0 && h.y > 0 && h.z > 0)) return {};
    btBoxShape box(ToBt(h));
    box.setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
    return Overlap(*_world, box, Pose(center, orientation),
                   [=, this](const Collider* c) { return PassesQuery(c, layerMask, triggers); });
}

bool PhysicsServer::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) const {
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

} // namespace engine
