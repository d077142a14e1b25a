/*
 * Keeps a local position, rotation and scale per object and derives the world values by going up
 * the parents. Setters in world space convert into the parent's space, store the local value and
 * call Touch(), which stamps the transform with a new version. The world matrix is cached against
 * the highest version on the path to the root, so moving a parent costs nothing for its children
 * until they are asked. The hierarchy itself lives in GameObject and Scene; SetParent and
 * SetSiblingIndex edit their lists.
 */
#include "platform/engine/objects/Transform.h"

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/Scene.h"

namespace engine {

namespace {
unsigned g_transformVersion = 1;
}

// One counter serves all transforms, so a new stamp exceeds those handed out before. Say a child
// has 9 and its parent 5: moving the parent gives it 10, and the child's Version() rises from 9 to
// 10. With a counter per transform the parent would go to 6, the maximum would stay 9 and the
// child would keep a stale matrix.
void Transform::Touch() {
    _version = ++g_transformVersion;
    hasChanged = true;
}

unsigned Transform::GlobalVersion() { return g_transformVersion; }

unsigned Transform::Version() const {
    // Asked every frame for every drawn object: the parents are walked directly.
    unsigned v = _version;
    const GameObject* self = gameObject();
    for (const GameObject* p = self ? self->_parent : nullptr; p; p = p->_parent)
        if (p->_transform) v = std::max(v, p->_transform->_version);
    return v;
}

void Transform::SetLocalPosition(Vector3 value) {
    _localPosition = value;
    Touch();
}
void Transform::SetLocalRotation(Quaternion value) {
    // Normalized so that repeated multiplication does not let the length drift and bring scale
    // into the matrix.
    _localRotation = glm::normalize(value);
    Touch();
}
void Transform::SetLocalScale(Vector3 value) {
    _localScale = value;
    Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Every move of this transform or of an ancestor (re-parenting included) raises Version()
    // past the one the kept matrix was computed at.
    const unsigned version = Version();
    if (version == _worldMatrixVersion) return _worldMatrix;
    Matrix4x4 local = glm::translate(Matrix4x4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(Matrix4x4(1.f), _localScale);
    // The parent uses its own cache, so siblings share the work done for their ancestors.
    if (Transform* p = parent()) local = p->localToWorldMatrix() * local;
    _worldMatrix = local;
    _worldMatrixVersion = version;
    return local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    if (Transform* p = parent()) return p->TransformPoint(_localPosition);
    return _localPosition;
}

// For a parent at x = 4 with scale 2 and no rotation, world x = 10 is stored as local x = 3.
void Transform::SetPosition(Vector3 value) {
    if (Transform* p = parent())
        _localPosition = p->InverseTransformPoint(value);
    else
        _localPosition = value;
    Touch();
}

Quaternion Transform::rotation() const {
    if (Transform* p = parent()) return glm::normalize(p->rotation() * _localRotation);
    return _localRotation;
}

void Transform::SetRotation(Quaternion value) {
    if (Transform* p = parent())
        _localRotation = glm::normalize(glm::inverse(p->rotation()) * value);
    else
        _localRotation = glm::normalize(value);
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies scales axis by axis and ignores the rotations between levels, so under a rotated
// parent with uneven scale it does not describe the matrix exactly.
Vector3 Transform::lossyScale() const {
    if (Transform* p = parent()) return p->lossyScale() * _localScale;
    return _localScale;
}

Vector3 Transform::TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.f)); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}

// With w = 0 the translation drops out, while rotation and scale still apply.
Vector3 Transform::TransformVector(Vector3 v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.f)); }
Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.f));
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * math::AngleAxis(degrees, axis));
    else
        SetRotation(math::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = math::AngleAxis(degrees, axis);
    // Swings the offset from the pivot, then turns the object by the same amount, so it keeps the
    // same side towards the pivot.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 dir = worldPosition - position();
    // A target at nearly the same place gives no direction, so the rotation is kept.
    if (glm::length(dir) < math::Epsilon) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->Parent() ? go->Parent()->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (!self) return;
    if (newParent == parent()) return;
    // A cycle would make every walk up the parents, such as Version(), run forever.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("Transform: cannot parent '" + self->GetName() + "' under itself or one of its children");
        return;
    }
    // The world values must be read while the old parent is still linked.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = self->activeInHierarchy();

    std::unique_ptr<GameObject> owned;
    if (GameObject* oldParent = self->Parent())
        owned = oldParent->TakeChild(self);
    else if (self->scene())
        owned = self->scene()->TakeRoot(self);
    // Nothing has been changed up to here, so returning leaves the hierarchy as it was.
    if (!owned) {
        Log::Error("Transform: '" + self->GetName() + "' is owned by nothing and cannot be re-parented");
        return;
    }

    if (newParent) {
        GameObject* parentObject = newParent->gameObject();
        owned->_parent = parentObject;
        owned->SetSceneRecursive(parentObject->scene());
        parentObject->_children.push_back(std::move(owned));
    } else {
        // Without a new parent the object becomes a root of the scene it is already in; the active
        // scene serves only an object that has none.
        Scene* target = self->scene();
        if (!target && Engine::Exists()) target = Engine::Get().Scenes().GetActiveScene();
        target->AddRoot(std::move(owned));
    }

    _parentChangeKeptWorld = worldPositionStays;
    if (worldPositionStays) {
        // parent() is already the new one, so these setters convert into its space. When the world
        // pose need not stay, the local values are left untouched and the object moves with its
        // new parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (Transform* p = parent()) {
            const Vector3 ps = p->lossyScale();
            // World scale 2 under a parent scale of 4 gives local 0.5. An axis the parent flattens
            // to about zero cannot be undone, so it takes the world scale undivided.
            auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-8f ? a / b : a; };
            _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        } else {
            _localScale = worldScale;
        }
    }
    // Covers the scale written directly above and the case where no setter ran; the new stamp is
    // what discards the matrix cached under the old parent.
    Touch();
    // During a build this is left out, as its commit wakes the roots.
    if (wasActive != self->activeInHierarchy() && !self->HierarchyBuilding()) self->RefreshActivation();
    OnParentChanged();
}

int Transform::childCount() const { return gameObject() ? gameObject()->ChildCount() : 0; }

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject() ? gameObject()->Child(index) : nullptr;
    if (!child) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return child->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    if (!self) return 0;
    if (GameObject* p = self->Parent()) {
        for (int i = 0; i < p->ChildCount(); ++i)
            if (p->_children[i].get() == self) return i;
    } else if (Scene* s = self->scene()) {
        for (int i = 0; i < static_cast<int>(s->_roots.size()); ++i)
            if (s->_roots[i].get() == self) return i;
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    if (!self) return;
    // A child list or a scene's roots (lists of two kinds of storage).
    auto move = [this, &index](auto& list) {
        if (list.empty()) return;
        const int current = GetSiblingIndex();
        index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
        if (index == current) return;
        auto owned = std::move(list[current]);
        list.erase(list.begin() + current);
        // The index is the final position, with no correction for the erased slot: moving B to 2
        // in A B C gives A C, then A C B. Order does not affect the pose, so there is no Touch().
        list.insert(list.begin() + index, std::move(owned));
        OnParentChanged();
    };
    if (GameObject* p = self->Parent())
        move(p->_children);
    else if (Scene* s = self->scene())
        move(s->_roots);
}

// The huge index is clamped to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Follows names separated by slashes, one level of children per name, inactive ones included. The
// first match is taken without going back: if two children share a name, only the first one's
// subtree is searched.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "/a/b" both mean "a/b".
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (int i = 0; i < current->childCount(); ++i) {
            GameObject* child = current->gameObject()->Child(i);
            if (child && child->GetName() == name && !child->_destroyPending) {
                next = child->transform();
                break;
            }
        }
        current = next;
    }
    // Each matched name moves down a level, so still being at this means the path held no names,
    // which counts as not found.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == p) return true;
    return false;
}

// Each pass takes the last child, so children A B C are added to the scene's roots as C, B, A,
// keeping their world pose.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, true);
}

} // namespace engine
