#pragma once
// What a collision callback receives: the other side of the contact, its contact points,
// the impulse the solver applied and the relative velocity when the contact began.

#include <vector>

#include "platform/engine/basics/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0};
    // Points from the other collider towards this one.
    Vector3 normal{0};
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid for the duration of the callback only; hold the other side as a Ref if it is kept.
class Collision {
public:
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, null when it has none
    Vector3 impulse{0};             // total impulse applied this step to resolve the contact
    // Velocity of the other side relative to this one, taken before the step that made contact.
    Vector3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int index) const {
        return index >= 0 && index < contactCount() ? contacts[index] : ContactPoint{};
    }
};

} // namespace engine
