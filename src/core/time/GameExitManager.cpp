#include "core/time/GameExitManager.h"

#include "core/time/GameExitManagerSaveData.h"
#include "core/singletons/MainGameComponent.h"
#include "save/QuorvalenSave.h"
#include "services/CommonDateManager.h"

namespace qv {

GameExitManager::~GameExitManager() {
    if (MainGameComponent* hub = _hub.Get())
        hub->ApplicationPauseEvent.Unsubscribe(this, &GameExitManager::OnApplicationPause);
    if (_save && QuorvalenSave::HasInstance())
        _save->OnExitSavingEvent.Unsubscribe(this, &GameExitManager::RememberExit);
}

void GameExitManager::Initialize() {
    Singleton<GameExitManager>::Initialize();
    _dateManager = CommonDateManager::Instance();
    _save = QuorvalenSave::Instance();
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
    GameExitManagerSaveData::ExitTime = _dateManager->Now();
}

void GameExitManager::RememberReturn() {
    const engine::DateTime now = _dateManager->Now();
    _returnTime = now;
    _offlineTime = now - GameExitManagerSaveData::ExitTime;
    OnReturnIngame.Invoke();
}

void GameExitManager::OnApplicationPause(bool paused) {
    if (!paused) RememberReturn();
}

} // namespace qv
