#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy
// itself (the ordered children). World values are computed through the parent chain; the world
// matrix is kept until this transform or an ancestor moves.

#include <string_view>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/basics/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }
    // World scale as far as a vector can express it (skew dropped).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * math::Forward(); }
    Vector3 right() const { return rotation() * math::Right(); }
    Vector3 up() const { return rotation() * math::Up(); }
    void SetForward(Vector3 value) { SetRotation(math::LookRotation(value)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = math::Up());
    void LookAt(const Transform* target, Vector3 worldUp = math::Up());

    // Hierarchy.
    Transform* parent() const;
    Transform* root() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* parent) const;
    void DetachChildren();

    // Bumped whenever this transform or an ancestor moves; physics uses it to sync bodies.
    unsigned Version() const;
    // Bumped whenever any transform moves: lets physics skip a sync when nothing did.
    static unsigned GlobalVersion();
    bool hasChanged = false;

    // Rect transforms and others react to being moved in the hierarchy (re-parenting or a new
    // sibling index). ParentChangeKeptWorld tells whether the last re-parenting kept the world pose.
    virtual void OnParentChanged() {}
    bool ParentChangeKeptWorld() const { return _parentChangeKeptWorld; }

private:
    friend class GameObject;
    void Touch();
    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    unsigned _version = 1;
    // The world matrix as of the Version() it was computed at (0: never).
    mutable Matrix4x4 _worldMatrix{1.f};
    mutable unsigned _worldMatrixVersion = 0;
    bool _parentChangeKeptWorld = false;
};

} // namespace engine
