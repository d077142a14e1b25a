#pragma once
// Components live on scene objects. Behaviour adds the enabled flag and the lifecycle and
// frame callbacks that the player loop calls; game components derive from Behaviour.

#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Routine;
class RoutineHandle;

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

private:
    friend class GameObject;
    friend class Engine;
    friend void DestroyImmediate(Object* object);
    GameObject* _gameObject = nullptr;
    bool _awake = false;
    bool _destroyPending = false;
    bool _destroying = false; // its OnDestroy has run or runs now
    bool _destroyed = false;
};

class Behaviour : public Component {
public:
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
    int _loopSlot = -1; // index in the engine's list of enabled behaviours
};

} // namespace engine

#include "platform/engine/GameObject.h"
