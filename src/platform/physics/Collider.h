#pragma once
// Base of the collision shapes on a scene object. A collider belongs to the nearest rigid
// body on its own object or an ancestor and moves with it (several colliders on a body and
// its children make one compound body); without a body it is static and follows its
// transform when code moves it. A trigger collider reports overlaps instead of colliding.

#include <array>
#include <memory>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/Tracked.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsServer;

class Collider : public Behaviour, public TrackedOwner {
public:
    Collider();
    ~Collider() override;

    // Writing these (and a shape's own fields) marks the collider; the next step applies them.
    Tracked<bool> isTrigger{this, false};
    Tracked<Vector3> center{this, Vector3(0)};
    Tracked<float> friction{this, 0.6f};
    Tracked<float> bounciness{this, 0.f};

    void FieldChanged() override { _settingsDirty = true; }

    // The body this collider is part of (null for a static collider).
    Rigidbody* attachedRigidbody() const;
    // World-space bounding box (empty when the collider is not in the world).
    Bounds bounds() const;
    // The point of the collider nearest to a world point (the point itself when inside).
    Vector3 ClosestPoint(Vector3 position) const;
    // Casts a ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    bool IsInWorld() const { return _inWorld; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shape parameters as numbers, compared when a field changed.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey GetShapeKey() const = 0;
    // A new Bullet shape at the given world scale (centre not included).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    // Nearest point of the shape to a point given relative to the shape's pose (centre and
    // rotation applied, world units), for ClosestPoint.
    virtual Vector3 LocalClosestPoint(Vector3 localPoint, Vector3 scale) const;
    // Whether the shape may be part of a moving body (concave meshes may not).
    virtual bool CanBeDynamic() const { return true; }

private:
    friend class PhysicsServer;
    friend class Rigidbody;

    // World pose of the shape (transform with the scaled centre applied).
    void WorldPose(Vector3& position, Quaternion& rotation) const;

    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object; // standalone (static or trigger) colliders
    Rigidbody* _body = nullptr;                 // the body whose compound holds the shape, or the trigger's owner
    int _childIndex = -1;
    int _registeredIndex = -1;
    bool _inWorld = false;
    bool _shapeFailed = false; // the last build made no shape (an empty mesh)
    bool _settingsDirty = true; // fields written since the server last compared them
    unsigned _syncedVersion = 0;
    ShapeKey _builtKey{};
    Vector3 _builtScale{1};
    bool _builtTrigger = false;
    int _builtLayer = 0;
    Rigidbody* _builtBody = nullptr;
    PhysicsServer* _server = nullptr;
};

} // namespace engine
