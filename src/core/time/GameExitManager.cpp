/*
 * Measures the player's absences: a save stamps the exit, and startup or a resume computes the
 * time since then and raises OnReturnIngame. The exit's local time goes into the save data to
 * outlast the run, while its UTC moment is kept only in this object. Initialize must come first,
 * as it fetches the clock both steps read.
 */
#include "core/time/GameExitManager.h"

#include "core/time/GameExitManagerSaveData.h"
#include "core/singletons/MainGameComponent.h"
#include "save/QuorvalenSave.h"
#include "services/CommonDateManager.h"

namespace qv {

GameExitManager::~GameExitManager() {
    if (MainGameComponent* hub = _hub.Get())
        hub->ApplicationPauseEvent.Unsubscribe(this, &GameExitManager::OnApplicationPause);
    // A plain pointer cannot tell whether its object still exists, so the singleton is asked
    // first.
    if (_save && QuorvalenSave::HasInstance())
        _save->OnExitSavingEvent.Unsubscribe(this, &GameExitManager::RememberExit);
}

void GameExitManager::Initialize() {
    Singleton<GameExitManager>::Initialize();
    _dateManager = CommonDateManager::Instance();
    _save = QuorvalenSave::Instance();
    // No exit has been stamped in this run yet, so this return is measured from the saved time.
    RememberReturn();
    _save->OnExitSavingEvent.Subscribe(this, &GameExitManager::RememberExit);
    _hub = engine::Ref<MainGameComponent>(MainGameComponent::Instance());
    if (MainGameComponent* hub = _hub.Get())
        hub->ApplicationPauseEvent.Subscribe(this, &GameExitManager::OnApplicationPause);
}

engine::DateTime GameExitManager::ExitTime() const {
    return GameExitManagerSaveData::ExitTime;
}

void GameExitManager::RememberExit() {
    const engine::DateTime now = _dateManager->Now();
    GameExitManagerSaveData::ExitTime = now;
    _exitLocal = now;
    // Converted now, under the time zone in force at the exit.
    _exitUtc = now.ToUniversalTime();
    _hasExitUtc = true;
}

void GameExitManager::RememberReturn() {
    const engine::DateTime now = _dateManager->Now();
    _returnTime = now;
    // An exit of an earlier run is known only by its saved time; one of this run (unless the
    // saved time was changed since) by the moment taken when it happened.
    const engine::DateTime saved = GameExitManagerSaveData::ExitTime;
    // Example: an exit at 12:00 in UTC+2 is kept as 10:00 UTC. A return at 13:30 in UTC+3 is 10:30
    // UTC, so 30 minutes away; converting the saved 12:00 again would give 09:00 UTC and 90
    // minutes.
    const engine::DateTime exitUtc =
        _hasExitUtc && saved == _exitLocal && saved.Kind() == _exitLocal.Kind() ? _exitUtc : saved.ToUniversalTime();
    _offlineTime = now.ToUniversalTime() - exitUtc;
    OnReturnIngame.Invoke();
}

void GameExitManager::OnApplicationPause(bool paused) {
    if (!paused) RememberReturn();
}

} // namespace qv
