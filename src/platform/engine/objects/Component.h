#pragma once
// Components live on scene objects. Behaviour adds the enabled flag and the lifecycle and
// frame callbacks that the player loop calls; game components derive from Behaviour.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/objects/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Routine;
class RoutineHandle;

// Callbacks a behaviour may override, as bits, known from its concrete type. The loop skips
// behaviours without their own Update (or FixedUpdate, LateUpdate); the physics server skips
// pairs and behaviours that listen to none of an event's kind.
enum BehaviourCallback : unsigned {
    TriggerEnterCallback = 1u << 0,
    TriggerStayCallback = 1u << 1,
    TriggerExitCallback = 1u << 2,
    CollisionEnterCallback = 1u << 3,
    CollisionStayCallback = 1u << 4,
    CollisionExitCallback = 1u << 5,
    JointBreakCallback = 1u << 6,
    UpdateCallback = 1u << 7,
    FixedUpdateCallback = 1u << 8,
    LateUpdateCallback = 1u << 9,
    AllCallbacks = (1u << 10) - 1,
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& GetName() const;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Called once when the component is woken (its object first active in the hierarchy).
    virtual void Awake() {}
    virtual void OnDestroy() {}

    // Copies authored state into a fresh component of the same type (template cloning).
    // The reflection layer supplies this for registered types.
    virtual bool IsBehaviour() const { return false; }

    bool IsAwake() const { return _awake; }
    bool IsDestroyPending() const { return _destroyPending; }

    // BehaviourCallback bits this component may answer (none for plain components).
    unsigned Callbacks() const { return _callbacks; }

protected:
    // What a component keeping a copy of its object's state is told, so it need not look every
    // frame: the object's layer changed, or the component was destroyed (it reads as gone at
    // once; with Destroy its memory stays until the end of the frame).
    enum class Notice { LayerChanged, Destroyed };
    virtual void OnObjectNotice(Notice) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    friend void DestroyImmediate(Object* object);
    template <typename T> friend void NarrowCallbacks(T* component);
    GameObject* _gameObject = nullptr;
    std::uint16_t _callbacks = 0;
    bool _awake = false;
    bool _destroyPending = false;
    bool _destroying = false; // its OnDestroy has run or runs now
    bool _destroyed = false;
};

class Behaviour : public Component {
public:
    // Until its concrete type is known (AddComponent, reflection), a behaviour may answer all.
    Behaviour() { _callbacks = AllCallbacks; }
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsBehaviour() const override { return true; }

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Physics callbacks (delivered after the physics step).
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnJointBreak(float breakForce) {}

    // Routines hosted by this behaviour run until they finish, are stopped, or the host's
    // object is deactivated or the host destroyed. The first step runs inside the call.
    // Defined by the tasks layer beside its routine scheduler, which the core does not know.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    bool HasStarted() const { return _started; }

private:
    friend class GameObject;
    friend class Engine;
    friend void DestroyImmediate(Object* object);
    bool _enabled = true;
    bool _enableCalled = false; // OnEnable ran and OnDisable is owed
    bool _started = false;
    bool _startQueued = false;
    // Index in each of the engine's loop lists (all enabled behaviours, then those with their
    // own Update, FixedUpdate, LateUpdate); -1 where it is not in one.
    int _loopSlots[4] = {-1, -1, -1, -1};
};

namespace component_detail {
// True when T (or a class between it and Behaviour) declares its own version of the callback;
// an inaccessible or ambiguous one counts as its own too.
#define QV_OVERRIDES(method, ...)                                                                            \
    template <typename T> constexpr bool Overrides_##method() {                                             \
        return !requires { requires std::is_same_v<decltype(&T::method), void (Behaviour::*)(__VA_ARGS__)>; }; \
    }
QV_OVERRIDES(OnTriggerEnter, Collider*)
QV_OVERRIDES(OnTriggerStay, Collider*)
QV_OVERRIDES(OnTriggerExit, Collider*)
QV_OVERRIDES(OnCollisionEnter, const Collision&)
QV_OVERRIDES(OnCollisionStay, const Collision&)
QV_OVERRIDES(OnCollisionExit, const Collision&)
QV_OVERRIDES(OnJointBreak, float)
QV_OVERRIDES(Update)
QV_OVERRIDES(FixedUpdate)
QV_OVERRIDES(LateUpdate)
#undef QV_OVERRIDES
} // namespace component_detail

// Which callbacks a behaviour type overrides, known at compile time.
template <typename T> constexpr unsigned CallbacksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using namespace component_detail;
        return (Overrides_OnTriggerEnter<T>() ? TriggerEnterCallback : 0u) |
               (Overrides_OnTriggerStay<T>() ? TriggerStayCallback : 0u) |
               (Overrides_OnTriggerExit<T>() ? TriggerExitCallback : 0u) |
               (Overrides_OnCollisionEnter<T>() ? CollisionEnterCallback : 0u) |
               (Overrides_OnCollisionStay<T>() ? CollisionStayCallback : 0u) |
               (Overrides_OnCollisionExit<T>() ? CollisionExitCallback : 0u) |
               (Overrides_OnJointBreak<T>() ? JointBreakCallback : 0u) |
               (Overrides_Update<T>() ? UpdateCallback : 0u) | (Overrides_FixedUpdate<T>() ? FixedUpdateCallback : 0u) |
               (Overrides_LateUpdate<T>() ? LateUpdateCallback : 0u);
    }
}

// Called where a component's concrete type is known, before it joins its object.
template <typename T> void NarrowCallbacks(T* component) {
    if constexpr (std::is_base_of_v<Behaviour, T>)
        if (component && typeid(*component) == typeid(T))
            static_cast<Component*>(component)->_callbacks = static_cast<std::uint16_t>(CallbacksOf<T>());
}

} // namespace engine

#include "platform/engine/objects/GameObject.h"
