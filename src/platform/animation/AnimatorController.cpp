/*
 * Builds the state machine that animators play, either piece by piece from code or from JSON.
 * Names are hashed as parts are added and states are looked up by hash alone, so two names with
 * equal hashes count as one state. Reading goes through parameters, states, any-state transitions
 * and the default state, and checks transition destinations last. The small readers report failure
 * through a bool beside their result, which the caller must test before keeping that result.
 */
#include "platform/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "platform/animation/JsonRead.h"
#include "platform/engine/basics/Log.h"
#include "platform/render/assets/Model.h"

namespace engine {

// Each byte is mixed in by XOR and then multiplied, in unsigned arithmetic so that overflow wraps
// modulo 2^32. The name "a" gives 0xE40C292C, which the cast turns into -468965076.
int AnimatorStringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Bytes are taken as unsigned: a negative char would be sign-extended and change the upper
    // bits, so a UTF-8 name could hash differently between platforms.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// The reference points into the states vector, so a further AddState may leave it dangling; finish
// one state before adding the next. A repeated name is accepted here, and FindState then returns
// the earlier state.
AnimatorState& AnimatorController::AddState(const std::string& stateName, float clipLength, bool loop) {
    AnimatorState state;
    state.name = stateName;
    state.nameHash = AnimatorStringToHash(stateName);
    state.clip = std::make_shared<AnimationClip>();
    state.clip->name = stateName;
    state.clip->length = clipLength;
    state.clip->loop = loop;
    states.push_back(std::move(state));
    return states.back();
}

// The default fields stay at zero and false; a caller that wants another starting value sets it on
// the last entry of parameters.
void AnimatorController::AddParameter(const std::string& parameterName, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = parameterName;
    p.nameHash = AnimatorStringToHash(parameterName);
    p.type = type;
    parameters.push_back(std::move(p));
}

int AnimatorController::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Gives -1 only for a controller without states. An unknown name falls back to index 0, since code
// can set defaultState without the check that FromJson makes.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    const int i = FindState(AnimatorStringToHash(defaultState));
    return i < 0 ? 0 : i;
}

namespace {

// Names must match exactly, case included. On failure the type passed in keeps its old value.
bool ParameterType(const std::string& text, AnimatorControllerParameterType& type) {
    if (text == "Bool") type = AnimatorControllerParameterType::Bool;
    else if (text == "Int") type = AnimatorControllerParameterType::Int;
    else if (text == "Float") type = AnimatorControllerParameterType::Float;
    else if (text == "Trigger") type = AnimatorControllerParameterType::Trigger;
    else return false;
    return true;
}

bool ConditionMode(const std::string& text, AnimatorConditionMode& mode) {
    static const std::pair<const char*, AnimatorConditionMode> names[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    for (auto& [n, m] : names)
        if (text == n) {
            mode = m;
            return true;
        }
    return false;
}

// The flag turns true only at the end, so each early return hands back a half-filled transition
// that the caller has to discard. Whether the destination exists is not known yet at this point.
AnimatorStateTransition ReadTransition(const nlohmann::json& json, const std::string& at, bool& ok) {
    AnimatorStateTransition t;
    ok = false;
    JsonRead read(json, at);
    t.destinationState = read.String("to", "");
    if (t.destinationState.empty()) {
        Log::Error(at + ".to: a transition needs a destination state; dropped");
        return t;
    }
    t.hasExitTime = read.Bool("hasExitTime", false);
    t.exitTime = read.Float("exitTime", 0.75f);
    // A negative duration is raised to 0, so -0.5 reads as 0.
    t.duration = std::max(read.Float("duration", 0.25f), 0.0f);
    t.hasFixedDuration = read.Bool("hasFixedDuration", true);
    t.offset = read.Float("offset", 0.0f);
    t.canTransitionToSelf = read.Bool("canTransitionToSelf", true);
    for (const auto& [c, cat] : read.Objects("conditions")) {
        JsonRead cr(c, cat);
        AnimatorCondition condition;
        condition.parameter = cr.String("parameter", "");
        const std::string mode = cr.String("mode", "If");
        // A missing mode reads as If, so a condition that tests a bool or trigger can give just
        // its parameter.
        if (condition.parameter.empty() || !ConditionMode(mode, condition.mode)) {
            Log::Error(cat + ": a condition needs a parameter and a mode (If, IfNot, Greater, Less, Equals, NotEqual); dropped");
            continue;
        }
        condition.threshold = cr.Float("threshold", 0.0f);
        t.conditions.push_back(std::move(condition));
    }
    // Counted after malformed conditions have been left out: a transition whose single condition
    // was bad, and which has no exit time, would have nothing to hold it back.
    if (!t.hasExitTime && t.conditions.empty()) {
        Log::Error(at + ": a transition without an exit time needs a condition; dropped");
        return t;
    }
    ok = true;
    return t;
}

std::vector<AnimatorStateTransition> ReadTransitions(const JsonRead& read, const char* key) {
    std::vector<AnimatorStateTransition> list;
    for (const auto& [item, path] : read.Objects(key)) {
        bool ok = false;
        auto t = ReadTransition(item, path, ok);
        if (ok) list.push_back(std::move(t));
    }
    return list;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, std::string_view name) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::string(name);
    const std::string root(name);
    if (!JsonRead::RequireObject(json, root, "an animator controller")) return controller;
    JsonRead read(json, root);
    for (const auto& [item, at] : read.Objects("parameters")) {
        JsonRead p(item, at);
        AnimatorControllerParameter parameter;
        parameter.name = p.String("name", "");
        if (parameter.name.empty() || !ParameterType(p.String("type", ""), parameter.type)) {
            Log::Error(at + ": a parameter needs a name and a type (Bool, Int, Float, Trigger); dropped");
            continue;
        }
        parameter.nameHash = AnimatorStringToHash(parameter.name);
        // Just the field of the parameter's own type is read; a "default" given for a trigger is
        // ignored.
        switch (parameter.type) {
        case AnimatorControllerParameterType::Bool: parameter.defaultBool = p.Bool("default", false); break;
        case AnimatorControllerParameterType::Int: parameter.defaultInt = p.Int("default", 0); break;
        case AnimatorControllerParameterType::Float: parameter.defaultFloat = p.Float("default", 0.0f); break;
        case AnimatorControllerParameterType::Trigger: break;
        }
        controller->parameters.push_back(std::move(parameter));
    }
    for (const auto& [item, at] : read.Objects("states")) {
        JsonRead s(item, at);
        AnimatorState state;
        state.name = s.String("name", "");
        // The search covers the states stored so far, so of two states with the same name the
        // first in the list stays.
        if (state.name.empty() || controller->FindState(AnimatorStringToHash(state.name)) >= 0) {
            Log::Error(at + ".name: a state needs a name of its own; dropped");
            continue;
        }
        state.nameHash = AnimatorStringToHash(state.name);
        state.tag = s.String("tag", "");
        state.speed = s.Float("speed", 1.0f);
        state.speedParameter = s.String("speedParameter", "");
        // The clip comes in three forms: an object, a text with '#', or a plain clip name. With no
        // clip given the state's own name is used, so a state "Run" gets a clip named "Run".
        if (s.Has("clip") && item["clip"].is_object()) {
            state.clip = AnimationClip::FromJson(item["clip"], s.Path("clip"));
        } else if (const std::string named = s.String("clip", ""); named.find('#') != std::string::npos) {
            // A clip of a model file: "Models/Hero#Run".
            state.clip = LoadModelClip(named);
            // An empty clip of length 0 takes the place of the missing one, which keeps the rule
            // that a state has a clip once it is read.
            if (!state.clip) {
                Log::Error(s.Path("clip") + ": no clip '" + named + "'; the state plays nothing");
                state.clip = std::make_shared<AnimationClip>();
                state.clip->name = named;
                state.clip->length = 0;
            }
        } else {
            // The clip named on the state, with its length, looping and events beside it.
            nlohmann::json inline_ = {{"name", s.String("clip", state.name)}};
            // Copying just the keys that are present lets the clip reader see an absent key as
            // absent.
            for (const char* key : {"length", "loop", "events", "frameRate"})
                if (item.contains(key)) inline_[key] = item[key];
            state.clip = AnimationClip::FromJson(inline_, at);
        }
        state.transitions = ReadTransitions(s, "transitions");
        for (const auto& [behaviour, bat] : s.Objects("behaviours")) {
            const std::string type = JsonRead(behaviour, bat).String("type", "");
            auto factory = StateMachineBehaviour::FindType(type);
            if (!factory) {
                Log::Error(bat + ".type: no state behaviour type named '" + type + "'; dropped");
                continue;
            }
            // The entry is a maker, not an instance: the controller is shared, so each call asks
            // the factory for a behaviour. The JSON and the type name are captured by copy because
            // the maker outlives the document being read. A null from the factory is passed on to
            // the caller.
            state.behaviours.push_back([factory, json = behaviour, type]() {
                auto made = factory(json);
                if (made) made->typeName = type;
                return made;
            });
        }
        // Stored before the next state is read, because the duplicate check searches this list.
        controller->states.push_back(std::move(state));
    }
    controller->anyStateTransitions = ReadTransitions(read, "anyState");
    controller->defaultState = read.String("defaultState", "");
    // An empty name makes DefaultStateIndex return the first state, so clearing the unknown one
    // brings the field in line with the logged message.
    if (!controller->defaultState.empty() && controller->FindState(AnimatorStringToHash(controller->defaultState)) < 0) {
        Log::Error(root + ".defaultState: no state named '" + controller->defaultState + "'; the first state is used");
        controller->defaultState.clear();
    }
    // Destinations that name no state would leave an animator nowhere.
    auto check = [&](std::vector<AnimatorStateTransition>& list, const std::string& at) {
        std::erase_if(list, [&](const AnimatorStateTransition& t) {
            if (controller->FindState(AnimatorStringToHash(t.destinationState)) >= 0) return false;
            Log::Error(at + ": a transition goes to '" + t.destinationState + "', which is no state; dropped");
            return true;
        });
    };
    // This has to follow the loop over the states: with A listed before B, a check made while
    // reading A would reject its transition to B.
    for (auto& state : controller->states) check(state.transitions, root + ".states." + state.name);
    check(controller->anyStateTransitions, root + ".anyState");
    return controller;
}

} // namespace engine
