/*
 * Implements the shared handle of a playing effect. Every route back, whether delayed, immediate
 * or through EffectsManager, ends in Finish, which marks the shared state once and lets GiveBack
 * pool or hide the instance. A scheduled return lives in the same state, so any copy of the handle
 * can replace or cancel it.
 */
#include "gameplay/effects/SpawnedEffect.h"

#include "core/pools/PoolUtils.h"
#include "core/singletons/DelayManager.h"
#include "gameplay/effects/EffectsManager.h"
#include "gameplay/effects/ParticleContainer.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace qv {

namespace {
// Lets SpawnInfo return a reference even for an empty handle, which then reads the defaults, such
// as a LifeTime of 5.
const EffectSpawnInfo kNoInfo{};
}

SpawnedEffect::SpawnedEffect(engine::ParticleSystem* effect, const EffectSpawnInfo& info, ReturnKind kind)
    : Effect(effect), _state(std::make_shared<State>()) {
    _state->effect = effect;
    _state->spawnInfo = info;
    _state->kind = kind;
    if (effect) _state->particleContainer = effect->gameObject()->GetComponent<qv::ParticleContainer>();
}

qv::ParticleContainer* SpawnedEffect::ParticleContainer() const {
    return _state ? _state->particleContainer.Get() : nullptr;
}

const EffectSpawnInfo& SpawnedEffect::SpawnInfo() const { return _state ? _state->spawnInfo : kNoInfo; }

bool SpawnedEffect::HasPendingDestroy() const {
    return _state && !_state->destroyRoutine.IsEmpty() && !_state->destroyRoutine.IsDone();
}

void SpawnedEffect::DestroyEffect(bool shouldStopEffect) {
    if (!_state) return;
    DestroyEffect(_state->spawnInfo.LifeTime, shouldStopEffect);
}

void SpawnedEffect::DestroyEffect(float delay, bool shouldStopEffect) {
    if (!_state) return;
    // Once returned, the instance may be playing for another spawn, so a finished handle must not
    // stop it.
    if (shouldStopEffect && !_state->isDestroyed)
        if (engine::ParticleSystem* effect = _state->effect.Get()) effect->Stop(true);
    // A new request replaces the earlier one: with 5 seconds pending, a call with a delay of 2
    // returns the effect 2 seconds from that call.
    StopPending(*_state);
    if (_state->isDestroyed) return;
    if (delay <= 0.f) {
        Finish(_state);
        return;
    }
    // The pending return keeps the shared state alive, so a spawn whose handle nobody kept still
    // goes back; the instance itself is held weakly.
    std::shared_ptr<State> state = _state;
    DelayManager* delays = DelayManager::Instance();
    // With nothing to run the timer, the effect goes back at once instead of staying out.
    if (!delays) {
        Finish(_state);
        return;
    }
    auto finish = [state] { Finish(state); };
    _state->destroyRoutine = _state->spawnInfo.IsUnscaled ? delays->ExecuteInTimeUnscaled(delay, finish)
                                                          : delays->ExecuteInTime(delay, finish);
}

void SpawnedEffect::DestroyEffectImmediate(bool shouldStopEffect) { DestroyEffect(0.f, shouldStopEffect); }

void SpawnedEffect::CancelDestroy() {
    if (_state) StopPending(*_state);
}

void SpawnedEffect::StopPending(State& state) {
    // The state forgets the routine before it is stopped, so it no longer reports a pending
    // return.
    engine::RoutineHandle pending = std::move(state.destroyRoutine);
    state.destroyRoutine = engine::RoutineHandle();
    if (pending.IsEmpty() || pending.IsDone()) return;
    if (DelayManager::HasInstance())
        if (DelayManager* delays = DelayManager::Instance()) {
            delays->StopExecuter(pending);
            return;
        }
    pending.Stop();
}

void SpawnedEffect::Finish(const std::shared_ptr<State>& state) {
    if (!state || state->isDestroyed) return;
    StopPending(*state);
    // Set before the instance is handed over, so a nested call during the return finds the work
    // done.
    state->isDestroyed = true;
    GiveBack(*state);
}

void SpawnedEffect::GiveBack(State& state) {
    engine::ParticleSystem* effect = state.effect.Get();
    // Runs even when the instance is gone, because the release also drops expired entries from the
    // manager's list.
    if (state.kind == ReturnKind::HideInPlace && EffectsManager::HasInstance())
        EffectsManager::Instance()->ReleaseSceneSource(effect);
    if (!effect || IsLeavingTheScene(effect)) return;
    switch (state.kind) {
    case ReturnKind::Pool:
        PoolUtils::ReturnObject(effect, state.spawnInfo.PoolType);
        break;
    case ReturnKind::HideInPlace:
        effect->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        effect->gameObject()->SetActive(false);
        break;
    }
}

} // namespace qv
