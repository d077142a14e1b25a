#pragma once
// A scene object: a name, an active flag, a layer and tag, a transform and components.
// A scene owns its root objects; an object owns its components and its children.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/ComponentList.h"
#include "platform/engine/basics/Log.h"

namespace engine {

class Scene;
class Transform;

class GameObject : public Object {
public:
    // Creates an object at the root of the active scene (or of `scene`), awake at once.
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    // The first active object with exactly this name in any loaded scene, or nullptr.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // For a hierarchy being built in one go (instantiation, loading): a new object as the last
    // child of `parent` (a root of `scene` when there is none) at the parent's origin, with room
    // for `components` components and `children` children. What Create and SetParent(parent,
    // false) give, without their world-space work.
    static GameObject* CreateForBuild(std::string name, Scene* scene, GameObject* parent, std::size_t components,
                                      std::size_t children);

    ~GameObject() override;

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    bool activeSelf() const { return _activeSelf; }
    // True while the object (or an ancestor) is being destroyed, callbacks included.
    bool IsDestroyPending() const { return _destroyPending; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    int layer() const { return _layer; }
    // Its components are told (Component::Notice::LayerChanged) when the layer changes.
    void SetLayer(int layer);
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    bool isStatic = false;

    template <typename T, typename... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        NarrowCallbacks(component.get());
        return static_cast<T*>(AddComponentObject(std::move(component)));
    }
    Component* AddComponentObject(std::unique_ptr<Component> component);

    // Lookups accept any type the component derives from, interfaces included. The answer
    // for a type is remembered until the component list changes, so a repeated lookup is a
    // few compares instead of a walk of casts.
    template <typename T> T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        if (_lookupVersion == _components.version())
            for (const LookupEntry& e : _lookup)
                if (e.type == type) {
                    if (!e.component) return nullptr;
                    if (!e.component->_destroyed) return static_cast<T*>(e.found);
                    break; // destroyed since: look again
                }
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    RememberLookup(type, t, c.get());
                    return t;
                }
        RememberLookup(type, nullptr, nullptr);
        return nullptr;
    }
    // The callbacks (BehaviourCallback bits) that some behaviour of this object overrides.
    unsigned Callbacks() const;
    template <typename T> bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
        return result;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(
            [&](const GameObject* go) {
                if (!includeInactive && !go->activeInHierarchy()) return false;
                found = go->GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitDepthFirst(
            [&](const GameObject* go) {
                if (!includeInactive && !go->activeInHierarchy()) return true;
                for (T* t : go->GetComponents<T>()) result.push_back(t);
                return true;
            },
            includeInactive);
        return result;
    }
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->Parent())
            if (includeInactive || go->activeInHierarchy())
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const GameObject* go = this; go; go = go->Parent())
            if (includeInactive || go->activeInHierarchy())
                for (T* t : go->GetComponents<T>()) result.push_back(t);
        return result;
    }
    const ComponentList::Items& AllComponents() const { return _components.items(); }

    // Walks this object and its descendants. The visitor returns false to stop the walk.
    // Inactive subtrees are skipped unless includeInactive.
    void VisitDepthFirst(const std::function<bool(const GameObject*)>& visit, bool includeInactive = true) const;
    void VisitBreadthFirst(const std::function<bool(const GameObject*)>& visit, bool includeInactive = true) const;

    GameObject* Parent() const { return _parent; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* Child(int index) const;

    // Wakes every component of this subtree that is not yet awake, in hierarchy order, and
    // brings enable state in line with the active flags. Scene loading and instantiation
    // build a whole hierarchy first and then call this once.
    void Awaken();
    // Makes handles to the object (its subtree and components) read empty now; the real
    // destruction follows at the end of the frame.
    static void MarkDestroyPending(Object* object);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Behaviour;
    friend void DestroyImmediate(Object* object);
    friend void DontDestroyOnLoad(GameObject* object);
    explicit GameObject(std::string name);

    bool HierarchyBuilding() const;
    void RefreshActivation();
    // Ends a behaviour's enabled state: out of the loop, routines stopped when asked, then
    // OnDisable when asked.
    static void DisableBehaviour(Behaviour* b, bool stopRoutines, bool notify);
    static void DestroyHierarchy(GameObject* go);
    void RefreshComponent(Component* component, bool active);
    void SetSceneRecursive(Scene* scene);
    // Removes a child from this object's list and hands back ownership.
    std::unique_ptr<GameObject> TakeChild(GameObject* child);

    struct LookupEntry {
        const std::type_info* type = nullptr;
        void* found = nullptr;                 // the component as the looked-up type
        const Component* component = nullptr; // the same component, null for "none"
    };
    void RememberLookup(const std::type_info* type, void* found, const Component* component) const;

    ComponentList _components;
    mutable LookupEntry _lookup[4];
    mutable unsigned _lookupVersion = 0;
    mutable unsigned _lookupNext = 0;
    mutable unsigned _callbacksVersion = 0;
    mutable unsigned _callbacks = 0;
    // In the engine's pool, like the component slots.
    using ChildList = std::vector<std::unique_ptr<GameObject>, BlockPoolAllocator<std::unique_ptr<GameObject>>>;
    ChildList _children;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _destroyPending = false;
    bool _destroying = false; // DestroyImmediate runs for this object now
    int _layer = 0;
    std::string _tag = "Untagged";
};

// Destroys an object or component at the end of the frame (handles read empty at once),
// after `delay` scaled seconds when given.
void Destroy(Object* object, float delay = 0.f);
// Destroys now, calling the disable and destroy callbacks before returning.
void DestroyImmediate(Object* object);
// Moves a root object (or the root of the given object) to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

template <typename T> T* Component::GetComponent() const { return _gameObject ? _gameObject->GetComponent<T>() : nullptr; }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <typename T> std::vector<T*> Component::GetComponents() const {
    return _gameObject ? _gameObject->GetComponents<T>() : std::vector<T*>{};
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

} // namespace engine
