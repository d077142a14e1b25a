#include "platform/engine/objects/GameObject.h"

#include <array>
#include <cstdint>
#include <deque>
#include <typeinfo>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/Scene.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

namespace {

// Whether a component is a behaviour or a transform, found once per concrete type: adding,
// waking and destroying components ask all the time, and a cast that fails walks the whole
// class tree. Per thread, so no thread reads another's entry half written.
struct ComponentKind {
    const std::type_info* type = nullptr;
    bool behaviour = false;
    bool transform = false;
};

const ComponentKind& KindOf(const Component* c) {
    thread_local ComponentKind cache[64];
    const std::type_info* type = &typeid(*c);
    ComponentKind& slot = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (slot.type != type)
        slot = {type, dynamic_cast<const Behaviour*>(c) != nullptr, dynamic_cast<const Transform*>(c) != nullptr};
    return slot;
}

Behaviour* AsBehaviour(Component* c) { return c && KindOf(c).behaviour ? static_cast<Behaviour*>(c) : nullptr; }
Transform* AsTransform(Component* c) { return c && KindOf(c).transform ? static_cast<Transform*>(c) : nullptr; }

} // namespace

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

GameObject::~GameObject() {
    // Children and components go with the object; by now their callbacks have run.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    Engine& engine = Engine::Get();
    if (!scene) scene = engine.Scenes().GetActiveScene();
    if (!scene) scene = engine.Scenes().CreateScene("Untitled", -1);
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = go;
    go->_transform = transform.get();
    go->_components.push_back(std::move(transform));
    scene->AddRoot(std::move(owned));
    if (!engine.IsBuildingHierarchy()) go->Awaken();
    return go;
}

GameObject* GameObject::CreateForBuild(std::string name, Scene* scene, GameObject* parent, std::size_t components,
                                       std::size_t children) {
    if (!parent || !parent->IsAlive()) {
        GameObject* go = Create(std::move(name), scene);
        go->_components.reserve(components);
        go->_children.reserve(children);
        return go;
    }
    Engine& engine = Engine::Get();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->_components.reserve(components);
    go->_children.reserve(children);
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = go;
    go->_transform = transform.get();
    go->_components.push_back(std::move(transform));
    go->_parent = parent;
    go->_scene = parent->_scene;
    parent->_children.push_back(std::move(owned));
    go->_transform->Touch();
    if (!engine.IsBuildingHierarchy()) go->Awaken();
    return go;
}

namespace {
template <typename F> void ForEachLoaded(F&& fn) {
    for (Scene* scene : Engine::Get().Scenes().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            bool stop = false;
            root->VisitDepthFirst(
                [&](const GameObject* go) {
                    if (fn(const_cast<GameObject*>(go))) stop = true;
                    return !stop;
                },
                false);
            if (stop) return;
        }
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachLoaded([&](GameObject* go) {
        if (go->activeInHierarchy() && go->GetName() == name) found = go;
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachLoaded([&](GameObject* go) {
        if (go->activeInHierarchy() && go->tag() == tag) found = go;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> result;
    ForEachLoaded([&](GameObject* go) {
        if (go->activeInHierarchy() && go->tag() == tag) result.push_back(go);
        return false;
    });
    return result;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->_parent)
        if (!go->_activeSelf) return false;
    return true;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= static_cast<int>(_children.size())) return nullptr;
    return _children[index].get();
}

bool GameObject::HierarchyBuilding() const { return Engine::Exists() && Engine::Get().IsBuildingHierarchy(); }

void GameObject::SetLayer(int layer) {
    if (_layer == layer) return;
    _layer = layer;
    // By index, so a listener that adds or removes components cannot invalidate the walk.
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i].get(); !c->_destroyed) c->OnObjectNotice(Component::Notice::LayerChanged);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value || !IsAlive()) return;
    _activeSelf = value;
    if (!HierarchyBuilding()) RefreshActivation();
}

Component* GameObject::AddComponentObject(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    // A callback of the destruction (OnDisable, OnDestroy) must not grow the list being torn down.
    if (_destroyPending || !IsAlive()) {
        Log::Error("Can't add component '" + component->TypeName() + "' to '" + GetName() +
                   "' because it is being destroyed");
        return nullptr;
    }
    if (auto* incoming = AsTransform(component.get()); incoming && _transform) {
        // A specialised transform (the UI's rect transform) takes the place of the plain one
        // it was created with, keeping the local pose; anything else is a second transform.
        if (typeid(*_transform) != typeid(Transform) || typeid(*incoming) == typeid(Transform)) {
            Log::Error("GameObject '" + GetName() + "' already has a transform");
            return nullptr;
        }
        Transform* old = _transform;
        incoming->_localPosition = old->_localPosition;
        incoming->_localRotation = old->_localRotation;
        incoming->_localScale = old->_localScale;
        incoming->_gameObject = this;
        const bool wasAwake = old->_awake;
        for (auto& c : _components)
            if (c.get() == old) {
                old->_destroyed = true;
                old->MarkDestroyed();
                c = std::move(component);
                break;
            }
        _transform = incoming;
        if (wasAwake && !HierarchyBuilding()) RefreshComponent(incoming, activeInHierarchy());
        return incoming;
    }
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    if (!HierarchyBuilding()) RefreshComponent(raw, activeInHierarchy());
    return raw;
}

void GameObject::Awaken() { RefreshActivation(); }

namespace {

// A component or object together with its control block, so a walk can tell after each
// callback whether the callback destroyed it (the memory may be gone by then).
template <typename T> struct Held {
    T* object = nullptr;
    std::shared_ptr<ObjectControl> control;
    bool Gone() const { return control->freed; }
};

// The entries of a list as they are now; the usual few are kept without a heap allocation
// (and only as many are made and torn down as the list has).
template <typename T> class HeldList {
public:
    template <typename List> explicit HeldList(const List& list) : _size(list.size()) {
        if (_size > kInline) {
            _heap.reserve(_size);
            for (const auto& item : list) _heap.push_back({item.get(), item->Control()});
            _items = _heap.data();
            return;
        }
        auto* out = reinterpret_cast<Held<T>*>(_inline);
        for (const auto& item : list) ::new (static_cast<void*>(out++)) Held<T>{item.get(), item->Control()};
        _items = reinterpret_cast<Held<T>*>(_inline);
    }
    ~HeldList() {
        if (_size <= kInline)
            for (std::size_t i = 0; i < _size; ++i) _items[i].~Held<T>();
    }
    HeldList(const HeldList&) = delete;
    HeldList& operator=(const HeldList&) = delete;
    const Held<T>* begin() const { return _items; }
    const Held<T>* end() const { return _items + _size; }

private:
    static constexpr std::size_t kInline = 8;
    std::size_t _size;
    Held<T>* _items = nullptr;
    alignas(Held<T>) unsigned char _inline[kInline * sizeof(Held<T>)];
    std::vector<Held<T>> _heap;
};
template <typename T, typename A> HeldList<T> Snapshot(const std::vector<std::unique_ptr<T>, A>& list) {
    return HeldList<T>(list);
}
HeldList<Component> Snapshot(const ComponentList& list) { return HeldList<Component>(list.items()); }

} // namespace

void GameObject::RefreshActivation() {
    // Hierarchy order: this object's components, then each child's subtree. Callbacks may add,
    // destroy or move anything, this object included: the walk goes over snapshots and checks
    // what is still there. Components added meanwhile were handled by AddComponentObject.
    const std::shared_ptr<ObjectControl> self = Control();
    const bool active = activeInHierarchy();
    for (const auto& c : Snapshot(_components)) {
        if (self->freed || _destroyPending) return;
        if (!c.Gone() && c.object->_gameObject == this) RefreshComponent(c.object, active);
    }
    if (self->freed || _destroyPending) return;
    for (const auto& child : Snapshot(_children)) {
        if (self->freed || _destroyPending) return;
        if (!child.Gone() && child.object->_parent == this) child.object->RefreshActivation();
    }
}

void GameObject::DisableBehaviour(Behaviour* b, bool stopRoutines, bool notify) {
    b->_enableCalled = false;
    if (Engine::Exists()) {
        Engine::Get().UnregisterEnabled(b);
        if (stopRoutines) Engine::Get().NotifyHostStopped(b);
    }
    if (notify) Engine::Guard(b, "OnDisable", [b] { b->OnDisable(); });
}

void GameObject::RefreshComponent(Component* c, bool active) {
    if (c->_destroyed || c->_destroyPending || !c->IsAlive()) return;
    // A callback may destroy the component or the whole object (a duplicate singleton in
    // Awake): after each one only the control blocks are safe to read first.
    const std::shared_ptr<ObjectControl> self = Control();
    const std::shared_ptr<ObjectControl> life = c->Control();
    const auto gone = [&] {
        return self->freed || life->freed || c->_destroyed || c->_destroyPending || !c->IsAlive() || !IsAlive() ||
               _destroyPending;
    };
    if (active && !c->_awake) {
        c->_awake = true;
        Engine::Guard(c, "Awake", [c] { c->Awake(); });
        if (gone()) return;
    }
    auto* b = AsBehaviour(c);
    if (!b) return;
    const bool shouldBeEnabled = active && b->_enabled && c->_awake && activeInHierarchy();
    if (shouldBeEnabled && !b->_enableCalled) {
        b->_enableCalled = true;
        Engine::Get().RegisterEnabled(b);
        Engine::Guard(b, "OnEnable", [b] { b->OnEnable(); });
        if (gone()) return;
        if (!b->_started && !b->_startQueued) Engine::Get().QueueStart(b);
    } else if (!shouldBeEnabled && b->_enableCalled) {
        // Deactivating the object ends the behaviour's routines; disabling the behaviour alone
        // does not.
        DisableBehaviour(b, !activeInHierarchy(), true);
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::TakeChild(GameObject* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it)
        if (it->get() == child) {
            auto owned = std::move(*it);
            _children.erase(it);
            owned->_parent = nullptr;
            return owned;
        }
    return nullptr;
}

void GameObject::VisitDepthFirst(const std::function<bool(const GameObject*)>& visit, bool includeInactive) const {
    // Explicit stack so deep hierarchies cannot overflow the call stack.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (go->_destroyPending) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (!visit(go)) return;
        for (auto it = go->_children.rbegin(); it != go->_children.rend(); ++it) stack.push_back(it->get());
    }
}

void GameObject::VisitBreadthFirst(const std::function<bool(const GameObject*)>& visit,
                                   bool includeInactive) const {
    std::deque<const GameObject*> queue{this};
    while (!queue.empty()) {
        const GameObject* go = queue.front();
        queue.pop_front();
        if (go->_destroyPending) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (!visit(go)) return;
        for (auto& child : go->_children) queue.push_back(child.get());
    }
}

// ---- destruction ----

namespace {

// Pre-order, without recursion: content can nest objects deeper than the call stack allows.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        out.push_back(g);
        for (int i = g->ChildCount() - 1; i >= 0; --i) stack.push_back(g->Child(i));
    }
}

} // namespace

void Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform component is not allowed; destroy the object instead");
        return;
    }
    if (!Engine::Exists()) {
        DestroyImmediate(object);
        return;
    }
    Engine::Get().QueueDestroy(object, delay);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        GameObject::DestroyHierarchy(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->_destroyed || c->_destroying) return;
        if (AsTransform(c)) {
            Log::Error("Destroying the transform component is not allowed; destroy the object instead");
            return;
        }
        c->_destroying = true;
        const std::shared_ptr<ObjectControl> life = c->Control();
        if (auto* b = AsBehaviour(c); b && b->_enableCalled) GameObject::DisableBehaviour(b, true, true);
        if (life->freed) return;
        // OnDestroy runs while the component can still be found next to its siblings.
        if (c->_awake) Engine::Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        if (life->freed) return; // its object went meanwhile, and the component with it
        c->_destroyed = true;
        c->MarkDestroyed();
        c->OnObjectNotice(Component::Notice::Destroyed);
        if (life->freed) return;
        // Callbacks queued by the teardown (collider exits) go out while the memory is whole.
        if (Engine::Exists()) Engine::Get().DeliverQueued();
        if (life->freed) return;
        if (GameObject* go = c->gameObject()) {
            auto& list = go->_components;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    // Out of the list first: the component's destructor may reach the object.
                    auto owned = std::move(*it);
                    list.erase(it);
                    owned.reset();
                    break;
                }
        }
        return;
    }
    // Plain objects (assets): they only stop being reachable through handles.
    object->MarkDestroyed();
}

void GameObject::DestroyHierarchy(GameObject* go) {
    if (go->_destroying) return; // already being torn down further up the stack
    std::vector<Held<GameObject>> subtree;
    {
        std::vector<GameObject*> all;
        CollectSubtree(go, all);
        for (GameObject* g : all) subtree.push_back({g, g->Control()});
    }
    const bool wasActive = go->activeInHierarchy();
    for (auto& g : subtree) {
        g.object->_destroyPending = true;
        g.object->_destroying = true;
    }
    // Every callback below may destroy, add or move things: each walk goes over a snapshot
    // and skips what is gone. Objects of the subtree refuse new components from here on.
    auto forEachComponent = [&subtree](auto&& fn) {
        for (auto& g : subtree) {
            if (g.Gone()) continue;
            for (const auto& c : Snapshot(g.object->_components))
                if (!c.Gone() && !c.object->_destroyed && c.object->_gameObject == g.object) fn(c.object);
        }
    };
    // Disable callbacks for what was enabled, then destroy callbacks for what was awake, all
    // while the objects are whole, then the parts are torn down.
    forEachComponent([wasActive](Component* c) {
        if (auto* b = dynamic_cast<Behaviour*>(c); b && b->_enableCalled) DisableBehaviour(b, true, wasActive);
    });
    forEachComponent([](Component* c) {
        if (c->_destroying) return;
        c->_destroying = true;
        if (c->_awake) Engine::Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    });
    for (auto& g : subtree) {
        if (g.Gone()) continue;
        for (auto& c : g.object->_components) {
            c->_destroyed = true;
            c->MarkDestroyed();
        }
        g.object->MarkDestroyed();
    }
    // Callbacks queued by the walks above (collider exits) go out while the memory is whole.
    if (Engine::Exists()) Engine::Get().DeliverQueued();
    if (subtree.front().Gone()) return;
    // Release the memory through the owner.
    std::unique_ptr<GameObject> owned;
    if (GameObject* p = go->Parent())
        owned = p->TakeChild(go);
    else if (Scene* s = go->scene())
        owned = s->TakeRoot(go);
    owned.reset();
}

void GameObject::MarkDestroyPending(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        for (GameObject* g : subtree) {
            g->_destroyPending = true;
            for (auto& c : g->_components) {
                c->_destroyPending = true;
                c->MarkDestroyed();
            }
            g->MarkDestroyed();
        }
        // Told once the whole subtree reads as gone.
        for (GameObject* g : subtree)
            for (auto& c : g->_components) c->OnObjectNotice(Component::Notice::Destroyed);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->_destroyPending = true;
        c->MarkDestroyed();
        c->OnObjectNotice(Component::Notice::Destroyed);
    } else {
        object->MarkDestroyed();
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    GameObject* root = object;
    while (root->Parent()) root = root->Parent();
    Scene* target = Engine::Get().Scenes().DontDestroyOnLoadScene();
    if (root->scene() == target) return;
    Scene* from = root->scene();
    if (!from) return;
    auto owned = from->TakeRoot(root);
    if (owned) target->AddRoot(std::move(owned));
}

// ---- lookups ----

void GameObject::RememberLookup(const std::type_info* type, void* found, const Component* component) const {
    if (_lookupVersion != _components.version()) {
        for (LookupEntry& e : _lookup) e = {};
        _lookupVersion = _components.version();
        _lookupNext = 0;
    }
    LookupEntry* slot = nullptr;
    for (LookupEntry& e : _lookup)
        if (e.type == type) slot = &e;
    if (!slot) {
        slot = &_lookup[_lookupNext];
        _lookupNext = (_lookupNext + 1) % (sizeof(_lookup) / sizeof(_lookup[0]));
    }
    *slot = {type, found, component};
}

unsigned GameObject::Callbacks() const {
    if (_callbacksVersion != _components.version()) {
        unsigned mask = 0;
        for (const auto& c : _components)
            if (!c->_destroyed) mask |= c->Callbacks();
        _callbacks = mask;
        _callbacksVersion = _components.version();
    }
    return _callbacks;
}

} // namespace engine
