#pragma once
// The animator's state machine as content: parameters, states (each playing one clip), transitions
// with conditions, exit times and blend durations, transitions from any state, and the default
// state. One layer. A controller is shared by every animator that plays it.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace engine {

// 32-bit FNV-1a of the name's bytes, as a signed int: the hash of state and parameter names
// (Animator::StringToHash). Stable across runs and builds; "" hashes to -2128831035.
int AnimatorStringToHash(std::string_view name);

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits for the state's normalised time to pass it (each loop
    // when it is below 1); without one it needs at least one condition.
    bool hasExitTime = false;
    float exitTime = 0.75f;
    // Blend duration: seconds when hasFixedDuration, otherwise a fraction of the source state.
    float duration = 0.25f;
    bool hasFixedDuration = true;
    // Normalised time the destination starts at.
    float offset = 0;
    // Any-state transitions only: whether it may restart the state that is already playing.
    bool canTransitionToSelf = true;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::string tag;
    std::shared_ptr<AnimationClip> clip; // never null once read or added
    float speed = 1;
    // When set, the float parameter multiplies the speed.
    std::string speedParameter;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::function<std::shared_ptr<StateMachineBehaviour>()>> behaviours;

    template <typename T, typename... A> void AddBehaviour(A... args) {
        behaviours.push_back([args...] { return std::make_shared<T>(args...); });
    }
};

// What an animator plays: a controller, or a controller seen through clip overrides.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;
    virtual const class AnimatorController* Source() const = 0;
    // The clip a state plays (its own or an override).
    virtual std::shared_ptr<AnimationClip> ClipOf(const AnimatorState& state) const = 0;
    std::string name;
};

class AnimatorController : public RuntimeAnimatorController {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    std::string defaultState; // the first state when empty

    const AnimatorController* Source() const override { return this; }
    std::shared_ptr<AnimationClip> ClipOf(const AnimatorState& state) const override { return state.clip; }

    AnimatorState& AddState(const std::string& stateName, float clipLength = 1, bool loop = false);
    void AddParameter(const std::string& parameterName, AnimatorControllerParameterType type);
    // -1 when there is no such state.
    int FindState(int nameHash) const;
    int DefaultStateIndex() const;

    // Content form:
    // {"parameters":[{"name","type":"Bool|Int|Float|Trigger","default"}],
    //  "defaultState":"Idle",
    //  "states":[{"name","tag","speed","speedParameter",
    //             "clip":{clip object} or "Idle" with "length","loop","events" beside it,
    //             "transitions":[{"to","conditions":[{"parameter","mode","threshold"}],
    //                             "hasExitTime","exitTime","duration","hasFixedDuration","offset"}],
    //             "behaviours":[{"type":"Name", ...fields}]}],
    //  "anyState":[transitions, plus "canTransitionToSelf"]}
    // Never fails: broken parts are dropped or take defaults, each logged with `name` and the path.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, std::string_view name);
};

// Content names a controller by its resource path, "Animators/Hero" for
// Resources/Animators/Hero.controller.json (see AnimationTypes.cpp).
class ReadContext;
class WriteContext;
template <typename T> struct CustomCodec;
template <> struct CustomCodec<std::shared_ptr<RuntimeAnimatorController>> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, std::shared_ptr<RuntimeAnimatorController>& out, ReadContext& context);
    static nlohmann::json Write(const std::shared_ptr<RuntimeAnimatorController>& value, WriteContext& context);
};

} // namespace engine
