/*
 * Runs a state machine that picks animation clips and poses the object from them. A step scales
 * the time, advances the playing state, fires the clip events it crossed and calls the state
 * behaviours; it then moves a running transition on or looks for a new one, and the blended pose
 * is applied last. Binding fills arrays of parameter values and behaviours that run parallel to
 * the controller's lists, so one index serves both. Callbacks may change state, rebind or destroy
 * the animator: jumps raise an epoch counter, and the step stops when a callback has changed it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"

namespace engine {

namespace {
// parameters() returns a reference, so the empty case needs a list that outlives the call.
const std::vector<AnimatorControllerParameter> NoParameters;
const char* ParameterTypeName(AnimatorControllerParameterType t) {
    switch (t) {
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}
} // namespace

// Accepts both the bare name and the full path, so "Run" and "Base Layer.Run" match the same
// state.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = AnimatorStringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return AnimatorStringToHash(tag) == tagHash; }

// Registers with the system while enabled; OnDisable takes the animator out again.
void Animator::OnEnable() {
    if (Engine::Exists()) Engine::Get().Server<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
    if (Engine::Exists())
        if (auto* system = Engine::Get().FindServer<AnimatorSystem>()) system->Remove(this);
    // Disabling resets the state machine unless told to keep it; parameter values go with it.
    if (!keepAnimatorStateOnDisable) _bound = false;
}

const AnimatorController* Animator::Source() const {
    return _boundController ? _boundController->Source() : nullptr;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // Before binding, the list comes from the assigned controller, so parameters can be queried
    // early. Once bound, the bound controller is used even if the field has since been changed,
    // because _values follows its order.
    const RuntimeAnimatorController* rc = _bound ? _boundController.get() : runtimeAnimatorController.get();
    const AnimatorController* c = rc ? rc->Source() : nullptr;
    return c ? c->parameters : NoParameters;
}

int Animator::parameterCount() const { return static_cast<int>(parameters().size()); }

bool Animator::HasParameter(int id) const {
    for (const auto& p : parameters())
        if (p.nameHash == id) return true;
    return false;
}

// Starts afresh from the controller: default parameter values, new behaviour instances and the
// default state at time 0. No exit callback is called for the state being left, and the enter
// callback waits for the first Step.
void Animator::Bind() {
    _boundController = runtimeAnimatorController;
    _bound = true;
    _entered = false;
    _inTransition = false;
    // Tells a step or event loop that is still on the call stack that its state is no longer
    // valid.
    ++_epoch;
    _values.clear();
    _behaviours.clear();
    const AnimatorController* c = Source();
    if (!c) {
        _currentPlay = {};
        return;
    }
    for (const auto& p : c->parameters) _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& state : c->states) {
        std::vector<std::shared_ptr<StateMachineBehaviour>> made;
        for (const auto& factory : state.behaviours)
            if (auto b = factory ? factory() : nullptr) made.push_back(std::move(b));
        // Pushed even when empty, so that _behaviours keeps the same indices as the controller's
        // states.
        _behaviours.push_back(std::move(made));
    }
    _currentPlay = {c->DefaultStateIndex(), 0, true};
}

void Animator::Rebind() { Bind(); }

// Returns an index valid for both parameters() and _values, or -1 after logging a warning for an
// unknown hash or a wrong type. A trigger is not accepted as a bool, although both are stored in
// the same field.
int Animator::ParameterIndex(int id, AnimatorControllerParameterType type, const char* what) const {
    const auto& list = parameters();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].nameHash != id) continue;
        if (list[i].type != type) {
            Log::Warning(std::string("Animator.") + what + " on '" + GetName() + "': parameter '" + list[i].name + "' is a " +
                         ParameterTypeName(list[i].type) + ", not a " + ParameterTypeName(type));
            return -1;
        }
        return static_cast<int>(i);
    }
    Log::Warning(std::string("Animator.") + what + " on '" + GetName() + "': no parameter with hash " + std::to_string(id));
    return -1;
}

void Animator::SetBool(int id, bool value) {
    EnsureBound();
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Bool, "SetBool");
    if (i >= 0) _values[i].b = value;
}

void Animator::SetInteger(int id, int value) {
    EnsureBound();
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Int, "SetInteger");
    if (i >= 0) _values[i].i = value;
}

void Animator::SetFloat(int id, float value) {
    EnsureBound();
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Float, "SetFloat");
    // NaN and infinity are stored as 0, which keeps them out of condition tests and speed
    // multipliers.
    if (i >= 0) _values[i].f = std::isfinite(value) ? value : 0.0f;
}

void Animator::SetTrigger(int id) {
    EnsureBound();
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Trigger, "SetTrigger");
    // Stays set until a transition that tests it is taken, or until ResetTrigger.
    if (i >= 0) _values[i].b = true;
}

void Animator::ResetTrigger(int id) {
    EnsureBound();
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i >= 0) _values[i].b = false;
}

bool Animator::GetBool(int id) const {
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Bool, "GetBool");
    if (i < 0) return false;
    // A const getter cannot bind, so an unbound animator answers with the controller's default.
    return _bound && i < static_cast<int>(_values.size()) ? _values[i].b : parameters()[i].defaultBool;
}

int Animator::GetInteger(int id) const {
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Int, "GetInteger");
    if (i < 0) return 0;
    return _bound && i < static_cast<int>(_values.size()) ? _values[i].i : parameters()[i].defaultInt;
}

float Animator::GetFloat(int id) const {
    const int i = ParameterIndex(id, AnimatorControllerParameterType::Float, "GetFloat");
    if (i < 0) return 0;
    return _bound && i < static_cast<int>(_values.size()) ? _values[i].f : parameters()[i].defaultFloat;
}

std::shared_ptr<AnimationClip> Animator::ClipOf(int state) const {
    const AnimatorController* c = Source();
    if (!c || state < 0 || state >= static_cast<int>(c->states.size())) return nullptr;
    // The states come from Source(), but the clip is asked of the bound controller itself, so that
    // controller decides which clip a state plays.
    return _boundController->ClipOf(c->states[state]);
}

float Animator::StateSpeed(int state) const {
    const AnimatorController* c = Source();
    if (!c || state < 0) return 1;
    const AnimatorState& s = c->states[state];
    float v = s.speed;
    if (!s.speedParameter.empty()) {
        const int id = AnimatorStringToHash(s.speedParameter);
        const auto& list = c->parameters;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].nameHash == id && list[i].type == AnimatorControllerParameterType::Float) v *= _values[i].f;
    }
    return v;
}

float Animator::StateLength(int state) const {
    auto clip = ClipOf(state);
    return clip ? clip->length : 0.0f;
}

AnimatorStateInfo Animator::InfoOf(const Playing& playing) const {
    AnimatorStateInfo info;
    const AnimatorController* c = Source();
    if (!c || playing.state < 0) return info;
    const AnimatorState& s = c->states[playing.state];
    info.shortNameHash = info.nameHash = s.nameHash;
    info.fullPathHash = AnimatorStringToHash("Base Layer." + s.name);
    info.tagHash = AnimatorStringToHash(s.tag);
    info.normalizedTime = playing.normalizedTime;
    const float stateSpeed = StateSpeed(playing.state);
    const float len = StateLength(playing.state);
    info.speed = s.speed;
    info.speedMultiplier = s.speed != 0 ? stateSpeed / s.speed : 1.0f;
    // Reports the real playing time: a 6 second clip at state speed 3 and animator speed 1 takes 2
    // seconds. At speed 0 the plain clip length is given, to avoid dividing by zero.
    info.length = stateSpeed * speed != 0 ? len / std::fabs(stateSpeed * speed) : len;
    auto clip = ClipOf(playing.state);
    info.loop = clip && clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const { return InfoOf(_currentPlay); }

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const { return _inTransition ? InfoOf(_next) : AnimatorStateInfo{}; }

bool Animator::IsInTransition(int) const { return _inTransition; }

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int) const {
    AnimatorTransitionInfo info;
    if (!_inTransition) return info;
    const AnimatorController* c = Source();
    info.destinationHash = c ? c->states[_next.state].nameHash : 0;
    info.duration = _transitionDuration;
    // 0.1 of 0.4 seconds elapsed gives 0.25. A transition without duration counts as complete.
    // ApplyPose uses the same formula for the blend weight.
    info.normalizedTime = _transitionDuration > 0 ? std::min(_transitionElapsed / _transitionDuration, 1.0f) : 1.0f;
    return info;
}

// The value of which selects the callback: 0 enter, 1 update, 2 exit. The info is computed by the
// caller before the first call, so the behaviours in the list see the same snapshot.
void Animator::CallBehaviours(int state, int which, const AnimatorStateInfo& info) {
    if (state < 0 || state >= static_cast<int>(_behaviours.size())) return;
    // A behaviour may rebind the animator: walk a copy.
    auto list = _behaviours[state];
    for (auto& b : list) {
        const char* name = which == 0 ? "OnStateEnter" : which == 1 ? "OnStateUpdate" : "OnStateExit";
        Engine::Guard(this, name, [&] {
            if (which == 0) b->OnStateEnter(*this, info, 0);
            else if (which == 1) b->OnStateUpdate(*this, info, 0);
            else b->OnStateExit(*this, info, 0);
        });
    }
}

void Animator::Enter(const Playing& playing) { CallBehaviours(playing.state, 0, InfoOf(playing)); }
void Animator::Exit(const Playing& playing) { CallBehaviours(playing.state, 2, InfoOf(playing)); }

void Animator::Dispatch(const AnimationEvent& event) {
    bool handled = false;
    GameObject* go = gameObject();
    if (!go) return;
    for (AnimationEventReceiver* receiver : go->GetComponents<AnimationEventReceiver>()) {
        // The receiver type is not a Component itself; the cast reaches the component that it is
        // mixed into, which Guard takes.
        auto* component = dynamic_cast<Component*>(receiver);
        if (!receiver->HasAnimationEventHandler(event.functionName)) continue;
        handled = true;
        Engine::Guard(component, "animation event", [&] { receiver->HandleAnimationEvent(event); });
    }
    if (!handled)
        Log::Warning("Animator on '" + GetName() + "': no receiver handles the animation event '" + event.functionName + "'");
}

// Fires the events between two normalised times, in the clip's stored order. The start is
// excluded, since the previous step already fired it, unless includeStart marks a state's first
// step. Playing backwards fires nothing.
void Animator::FireEvents(int state, float from, float to, bool includeStart) {
    auto clip = ClipOf(state);
    if (!clip || clip->events.empty() || to < from) return;
    const float len = clip->length;
    const unsigned epoch = _epoch;
    Ref<Animator> self(this);
    auto range = [&](float a, float b, bool inclusive) {
        for (const auto& e : clip->events) {
            if (!(e.time > a || (inclusive && e.time >= a)) || e.time > b) continue;
            Dispatch(e);
            // The handler may have destroyed the animator or changed its state, so the rest of the
            // range is dropped. self is tested first because _epoch cannot be read from a
            // destroyed animator.
            if (!self || _epoch != epoch) return false;
        }
        return true;
    };
    if (!clip->loop || len <= 0) {
        // Both ends are clamped, so once the clip has passed its end the range is empty and its
        // last event does not fire again.
        const float a = std::clamp(from, 0.0f, 1.0f) * len, b = std::clamp(to, 0.0f, 1.0f) * len;
        if (b > a || includeStart) range(a, b, includeStart);
        return;
    }
    const float k0 = std::floor(from), k1 = std::floor(to);
    int guard = 0;
    // Splits the range at loop borders. For a 2 second clip, 0.75 to 2.25 becomes 1.5 to 2, then 0
    // to 2, then 0 to 0.5 seconds. Later loops include their start, so an event at time 0 fires on
    // each wrap. The guard limits one call to 64 loops after a huge step.
    for (float k = k0; k <= k1 && guard < 64; k += 1, ++guard) {
        const float a = k == k0 ? (from - k0) * len : 0.0f;
        const float b = k == k1 ? (to - k1) * len : len;
        if (!range(a, b, k == k0 ? includeStart : true)) return;
    }
}

// Moves normalised time by dt * rate / length: 0.5 seconds at rate 1 in a 2 second clip adds 0.25.
// FireEvents comes last because its handlers may replace the state that playing refers to.
void Animator::Advance(Playing& playing, float dt) {
    const float len = StateLength(playing.state);
    const float from = playing.normalizedTime;
    const float rate = StateSpeed(playing.state);
    if (len > 0) playing.normalizedTime += dt * rate / len;
    else if (dt * rate > 0) playing.normalizedTime = std::floor(playing.normalizedTime) + 1; // an empty clip is over at once
    const bool fresh = playing.fresh;
    playing.fresh = false;
    FireEvents(playing.state, from, playing.normalizedTime, fresh);
}

// All conditions must hold, so an empty list passes; a condition on an unknown parameter fails.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    const auto& list = Source()->parameters;
    for (const auto& c : t.conditions) {
        const int id = AnimatorStringToHash(c.parameter);
        int index = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].nameHash == id) index = static_cast<int>(i);
        if (index < 0) return false;
        const Value& v = _values[index];
        const bool isFloat = list[index].type == AnimatorControllerParameterType::Float;
        const float number = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = v.b; break;
        case AnimatorConditionMode::IfNot: ok = !v.b; break;
        case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
        case AnimatorConditionMode::Less: ok = number < c.threshold; break;
        // Equality tests apply to whole numbers only: a Float parameter fails both Equals and
        // NotEqual. The threshold is rounded, so 2.6 compares as 3.
        case AnimatorConditionMode::Equals: ok = !isFloat && v.i == static_cast<int>(std::lround(c.threshold)); break;
        case AnimatorConditionMode::NotEqual: ok = !isFloat && v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called once a transition is certain to be taken, so a trigger survives while other conditions
// still block it.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    const auto& list = Source()->parameters;
    for (const auto& c : t.conditions) {
        const int id = AnimatorStringToHash(c.parameter);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].nameHash == id && list[i].type == AnimatorControllerParameterType::Trigger) _values[i].b = false;
    }
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, float from, float to) const {
    const float e = t.exitTime;
    auto clip = ClipOf(_currentPlay.state);
    // Below 1 on a looping state the exit time comes round every loop; otherwise it is passed once
    // and stays passed.
    if (e < 1 && clip && clip->loop) return to >= e && std::floor(to - e) > std::floor(from - e);
    return to >= e;
}

// Takes the first transition that qualifies, trying the any-state ones before the state's own, so
// list order is priority. previousTime is the time before this step's advance, needed to detect a
// crossed exit time.
void Animator::TryTransitions(float previousTime) {
    const AnimatorController* c = Source();
    const float now = _currentPlay.normalizedTime;
    auto consider = [&](const AnimatorStateTransition& t, bool anyState) {
        const int dest = c->FindState(AnimatorStringToHash(t.destinationState));
        if (dest < 0) return false;
        if (anyState && dest == _currentPlay.state && !t.canTransitionToSelf) return false;
        if (t.hasExitTime && !ExitTimeReached(t, previousTime, now)) return false;
        if (!ConditionsHold(t)) return false;
        ConsumeTriggers(t);
        StartTransition(t);
        return true;
    };
    for (const auto& t : c->anyStateTransitions)
        if (consider(t, true)) return;
    if (_currentPlay.state < 0) return;
    for (const auto& t : c->states[_currentPlay.state].transitions)
        if (consider(t, false)) return;
}

void Animator::StartTransition(const AnimatorStateTransition& t) {
    const AnimatorController* c = Source();
    const int dest = c->FindState(AnimatorStringToHash(t.destinationState));
    const float sourceSeconds = StateLength(_currentPlay.state);
    _next = {dest, t.offset, true};
    // A duration that is not fixed is a fraction of the source clip's length: 0.25 of a 2 second
    // clip is 0.5 seconds.
    _transitionDuration = t.hasFixedDuration ? t.duration : t.duration * sourceSeconds;
    _transitionElapsed = 0;
    _inTransition = true;
    ++_epoch;
    const unsigned epoch = _epoch;
    // The target is entered at the start of the blend, while the source is still playing; the
    // source's exit follows in FinishTransition.
    Enter(_next);
    if (_epoch != epoch) return; // an enter callback jumped elsewhere
    if (_transitionDuration <= 0) FinishTransition();
}

void Animator::FinishTransition() {
    if (!_inTransition) return;
    const Playing old = _currentPlay;
    // The states are swapped before the exit callback, so a callback that queries the animator
    // already sees the new state.
    _currentPlay = _next;
    _inTransition = false;
    Exit(old);
}

// Jumps to a state at once, without a blend, and cancels a running transition. An unknown hash
// logs a warning and changes nothing.
void Animator::Play(int stateNameHash, int, float normalizedTime) {
    EnsureBound();
    const AnimatorController* c = Source();
    const int state = c ? c->FindState(stateNameHash) : -1;
    if (state < 0) {
        Log::Warning("Animator.Play on '" + GetName() + "': no state with hash " + std::to_string(stateNameHash));
        return;
    }
    const Playing old = _currentPlay;
    const bool wasEntered = _entered;
    const bool wasTransition = _inTransition;
    const Playing oldNext = _next;
    // The new state is fully set before any callback runs, and the old one is kept in locals, so
    // callbacks see the animator in its new state.
    _currentPlay = {state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f, true};
    _inTransition = false;
    _entered = true;
    ++_epoch;
    if (wasEntered) {
        // The target of an unfinished transition was already entered, so it needs an exit too.
        // Nothing is exited if the first state was never entered.
        if (wasTransition) Exit(oldNext);
        Exit(old);
    }
    Enter(_currentPlay);
}

void Animator::Tick() {
    if (!isActiveAndEnabled()) return;
    Update(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Steps and poses by a given time; the enabled check and the choice of clock are made in Tick.
void Animator::Update(float deltaTime) {
    Ref<Animator> self(this);
    Step(deltaTime);
    // Callbacks during the step may have destroyed the animator or its object.
    if (self) ApplyPose();
}

namespace {
// Seconds into the clip for a state's normalised time: looping clips wrap, others hold their end.
float ClipSeconds(const AnimationClip* clip, float normalizedTime) {
    if (!clip || clip->length <= 0 || !std::isfinite(normalizedTime)) return 0;
    // With a length of 2 seconds, time 1.25 gives 0.5 on a looping clip and 2 on any other.
    if (clip->loop) return (normalizedTime - std::floor(normalizedTime)) * clip->length;
    return std::clamp(normalizedTime, 0.f, 1.f) * clip->length;
}
} // namespace

void Animator::ApplyPose() {
    if (!_bound || !Source() || _currentPlay.state < 0) return;
    const auto current = ClipOf(_currentPlay.state);
    const auto next = _inTransition ? ClipOf(_next.state) : nullptr;
    // 0 shows only the current clip and 1 only the next.
    const float weight = !_inTransition ? 0.f : _transitionDuration > 0 ? std::min(_transitionElapsed / _transitionDuration, 1.f) : 1.f;
    _pose.Apply(transform(), current, ClipSeconds(current.get(), _currentPlay.normalizedTime), next,
                ClipSeconds(next.get(), _next.normalizedTime), weight);
}

void Animator::Step(float deltaTime) {
    EnsureBound();
    if (!Source() || _currentPlay.state < 0) return;
    Ref<Animator> self(this);
    // Read after EnsureBound, since binding raises the epoch and would otherwise end this step.
    unsigned epoch = _epoch;
    if (!_entered) {
        _entered = true;
        Enter(_currentPlay);
        if (!self || _epoch != epoch) return;
    }
    const float dt = (std::isfinite(deltaTime) ? deltaTime : 0.0f) * speed;
    const float previous = _currentPlay.normalizedTime;
    Advance(_currentPlay, dt);
    if (!self || _epoch != epoch) return;
    if (_inTransition) {
        Advance(_next, dt);
        if (!self || _epoch != epoch) return;
        // Uses the absolute value, so a transition also completes when the animator plays
        // backwards.
        _transitionElapsed += std::fabs(dt);
    }
    CallBehaviours(_currentPlay.state, 1, InfoOf(_currentPlay));
    if (!self || _epoch != epoch) return;
    if (_inTransition) {
        CallBehaviours(_next.state, 1, InfoOf(_next));
        if (!self || _epoch != epoch) return;
        if (_transitionElapsed >= _transitionDuration) FinishTransition();
        // New transitions are not looked for while one is running, nor in the step that finishes
        // it.
        return;
    }
    TryTransitions(previous);
}

} // namespace engine
