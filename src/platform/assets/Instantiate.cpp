/*
 * Copies a scene object and its descendants in two passes. Clone has CopyObject build the objects
 * and components first, entering each original and its copy in a map, then copies the reflected
 * fields through that map, so references within the hierarchy can be redirected. Only then is the
 * root parented or placed and the build committed. The public overloads differ just in how they
 * place the root.
 */
#include "platform/assets/Instantiate.h"

#include <unordered_map>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/HierarchyBuild.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Scene.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/Serializer.h"

namespace engine {

namespace {

struct Copied {
    const Component* from;
    Component* to;
    // The type and both objects as that type, so the fields go across without looking the
    // type up again.
    const TypeInfo* type = nullptr;
    // Start of the complete object, not of its Component base, which may sit at another offset.
    const void* fromObject = nullptr;
    void* toObject = nullptr;
};

struct Copy {
    std::vector<Copied> components;
    CopyContext map; // every original object and component to its copy
};

// The bookkeeping of the last copy, kept so the next one reuses its storage; a copy started
// while another is being made (a field setter that instantiates) gets lists of its own.
class CopyLease {
public:
    CopyLease() {
        static thread_local Copy kept;
        static thread_local bool keptInUse = false;
        if (!keptInUse) {
            keptInUse = true;
            _inUse = &keptInUse;
            _copy = &kept;
        } else {
            _own = std::make_unique<Copy>();
            _copy = _own.get();
        }
        _copy->components.reserve(32);
    }
    // Clearing keeps the vector's capacity for the next copy; a nested lease has no flag to reset
    // and frees its lists with _own.
    ~CopyLease() {
        if (!_inUse) return;
        _copy->components.clear();
        _copy->map.Clear();
        *_inUse = false;
    }
    CopyLease(const CopyLease&) = delete;
    CopyLease& operator=(const CopyLease&) = delete;
    Copy& operator*() { return *_copy; }

private:
    Copy* _copy = nullptr;
    std::unique_ptr<Copy> _own;
    bool* _inUse = nullptr;
};

// Recurses parent before child and copies no reflected fields yet, since a reference may name an
// object that is not built at this point.
GameObject* CopyObject(const GameObject* source, Scene* scene, GameObject* parent, Copy& copy, bool isRoot) {
    const auto& components = source->AllComponents();
    GameObject* go = GameObject::CreateForBuild(isRoot ? source->GetName() + "(Clone)" : source->GetName(), scene, parent,
                                                components.size(), static_cast<std::size_t>(source->ChildCount()));
    go->SetActive(source->activeSelf());
    go->SetLayer(source->layer());
    if (go->tag() != source->tag()) go->SetTag(source->tag());
    go->isStatic = source->isStatic;
    const Transform* from = source->transform();
    const TypeRegistry& registry = TypeRegistry::Get();
    static const TypeInfo* const transformType = registry.Find<Transform>();
    const TypeInfo* kind = registry.TypeOf(*from);
    // A specialised transform goes in before go->transform() is read, so `to` and the map name the
    // transform the object ends up with.
    if (kind && kind != transformType && kind->create)
        go->AddComponentObject(std::unique_ptr<Component>(static_cast<Transform*>(kind->Upcast(kind->create(), transformType))));
    Transform* to = go->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    copy.map.Add(source, go);
    copy.map.Add(from, to);
    // A plain transform has nothing beyond its pose; a specialised one (the UI's) copies its fields.
    if (kind && kind != transformType && kind == registry.TypeOf(*to))
        copy.components.push_back({from, to, kind, dynamic_cast<const void*>(from), dynamic_cast<void*>(to)});
    static const TypeInfo* const componentType = registry.Find<Component>();
    for (const auto& owned : components) {
        const Component* c = owned.get();
        // The transform was handled above, and destroyed components are left out.
        if (c == from || !c->IsAlive()) continue;
        const TypeInfo* type = registry.TypeOf(*c);
        if (!type || type->isAbstract || !type->create) {
            Log::Error("Instantiate: component " + c->TypeName() + " on '" + source->GetName() +
                       "' is not registered for reflection and is not copied");
            continue;
        }
        // create() gives the address of the whole object; Upcast turns it into that of the
        // Component part, which the cast from void* needs.
        void* raw = type->create();
        Component* added =
            go->AddComponentObject(std::unique_ptr<Component>(static_cast<Component*>(type->Upcast(raw, componentType))));
        if (!added) continue;
        copy.components.push_back({c, added, type, dynamic_cast<const void*>(c), raw});
        copy.map.Add(c, added);
    }
    for (int i = 0; i < source->ChildCount(); ++i)
        if (const GameObject* child = source->Child(i); child && child->IsAlive()) CopyObject(child, scene, go, copy, false);
    return go;
}

GameObject* Clone(const GameObject* original, Transform* parent, bool placeInWorld, Vector3 position,
                  Quaternion rotation, bool worldPositionStays) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    Scene* scene = parent && parent->gameObject() ? parent->gameObject()->scene() : engine.Scenes().GetActiveScene();
    if (!scene) scene = engine.Scenes().CreateScene("Untitled", -1);

    // The copy's root starts without a parent, so the world pose has to come from the original.
    const Vector3 worldPosition = original->transform()->position();
    const Quaternion worldRotation = original->transform()->rotation();
    HierarchyBuild build;
    // Held until return, so an Instantiate called during the field copy or Commit gets lists of
    // its own.
    CopyLease lease;
    Copy& copy = *lease;
    GameObject* root = CopyObject(original, scene, nullptr, copy, true);
    build.AddRoot(root);
    // Field by field, as a write and a read of the original would give, without the text.
    for (const Copied& c : copy.components) reflect_detail::CopyRecord(*c.type, c.fromObject, c.toObject, copy.map);

    if (parent) {
        // The root has no parent yet, so this sets its world pose, which SetParent then keeps.
        // With false the local values stay: local (1,0,0) under an unrotated, unscaled parent at
        // (10,0,0) ends at (11,0,0).
        if (worldPositionStays) root->transform()->SetPositionAndRotation(worldPosition, worldRotation);
        root->transform()->SetParent(parent, worldPositionStays);
    } else if (!placeInWorld) {
        // Local values alone would misplace a copy of a nested object: local (1,0,0) under a plain
        // parent at (5,0,0) must give (6,0,0).
        position = worldPosition;
        rotation = worldRotation;
        placeInWorld = true;
    }
    // Done before Commit, so whatever that wakes finds the root already placed.
    if (placeInWorld) root->transform()->SetPositionAndRotation(position, rotation);
    // A copy placed under a template object stays asleep like the template itself.
    build.Commit();
    return root;
}

} // namespace

GameObject* Instantiate(const GameObject* original) { return Clone(original, nullptr, false, {}, {}, false); }

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!parent) return Instantiate(original);
    if (worldPositionStays) return Clone(original, parent, false, {}, {}, true);
    return Clone(original, parent, false, {}, {}, false);
}

// The position is in world space even with a parent, so it is applied once Clone has attached the
// copy.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!parent) return Clone(original, nullptr, true, position, rotation, false);
    GameObject* clone = Clone(original, parent, false, {}, {}, false);
    if (clone) clone->transform()->SetPositionAndRotation(position, rotation);
    return clone;
}

} // namespace engine
