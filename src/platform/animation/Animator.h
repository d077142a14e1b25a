#pragma once
// Plays an animator controller on a scene object: keeps the parameter values, runs the state
// machine (transitions by conditions, exit times and blend durations, any-state transitions),
// calls the animation events its clips reach on the object's receivers, and tells the state
// behaviours when states are entered, updated and left. Advanced in the animation phase.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorPose.h"
#include "platform/engine/objects/Component.h"

namespace engine {

struct AnimatorStateInfo {
    int fullPathHash = 0; // the hash of "Base Layer.<name>"
    int shortNameHash = 0;
    int nameHash = 0; // same as shortNameHash (one layer)
    int tagHash = 0;
    // Whole loops done plus the fraction of the current one.
    float normalizedTime = 0;
    // Seconds one loop of the state takes at its current speed.
    float length = 0;
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
    int destinationHash = 0;
    float normalizedTime = 0; // blend progress, 0..1
    float duration = 0;       // seconds
};

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

class Animator : public Behaviour {
public:
    // Stable 32-bit FNV-1a hash of the name (see AnimatorStringToHash).
    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Editor fields. Assigning another controller rebinds at the next update.
    std::shared_ptr<RuntimeAnimatorController> runtimeAnimatorController;
    float speed = 1;
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    void OnEnable() override;
    void OnDisable() override;

    // Parameters. An unknown name or a parameter of another type logs a warning and does nothing.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    bool HasParameter(int id) const;
    int parameterCount() const;
    const std::vector<AnimatorControllerParameter>& parameters() const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    // The state being blended in; an empty info when no transition runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex = 0) const;
    bool IsInTransition(int layerIndex = 0) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layerIndex = 0) const;
    // Jumps to a state (by name hash) at a normalised time; the exit and enter callbacks run.
    void Play(int stateNameHash, int layerIndex = -1, float normalizedTime = 0);
    void Play(std::string_view stateName, int layerIndex = -1, float normalizedTime = 0) {
        Play(StringToHash(stateName), layerIndex, normalizedTime);
    }
    // Back to the controller's defaults: parameter values, default state, fresh state behaviours.
    void Rebind();
    // Advances by `deltaTime` seconds (before the animator's speed) now and poses the objects
    // under it from the clips' curves (blended while a transition runs).
    void Update(float deltaTime);

    bool isInitialized() const { return _bound; }
    bool hasBoundPlayables() const { return _bound && _currentPlay.state >= 0; }
    // The state behaviours of type T on every state, in state order.
    template <typename T> std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& list : _behaviours)
            for (const auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) found.push_back(t);
        return found;
    }

    // Called by the animation server each frame.
    void Tick();

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        float normalizedTime = 0;
        bool fresh = true; // events at time 0 still due
    };

    void Bind();
    void Step(float deltaTime);
    void ApplyPose();
    void EnsureBound() {
        if (!_bound || runtimeAnimatorController != _boundController) Bind();
    }
    void Dispatch(const AnimationEvent& event);
    int ParameterIndex(int id, AnimatorControllerParameterType type, const char* what) const;
    const AnimatorController* Source() const;
    std::shared_ptr<AnimationClip> ClipOf(int state) const;
    float StateSpeed(int state) const;
    float StateLength(int state) const;
    AnimatorStateInfo InfoOf(const Playing& playing) const;
    void Advance(Playing& playing, float dt);
    void FireEvents(int state, float from, float to, bool includeStart);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    bool ExitTimeReached(const AnimatorStateTransition& t, float from, float to) const;
    void TryTransitions(float previousTime);
    void StartTransition(const AnimatorStateTransition& t);
    void FinishTransition();
    void Enter(const Playing& playing);
    void Exit(const Playing& playing);
    void CallBehaviours(int state, int which, const AnimatorStateInfo& info);

    std::shared_ptr<RuntimeAnimatorController> _boundController;
    std::vector<Value> _values;
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> _behaviours;
    Playing _currentPlay;
    Playing _next;
    float _transitionElapsed = 0;
    float _transitionDuration = 0;
    bool _inTransition = false;
    bool _bound = false;
    bool _entered = false;
    unsigned _epoch = 0; // bumped on every jump (Play, bind): callbacks may cause one
    AnimatorPose _pose;
};

} // namespace engine
