#include "gameplay/triggers/FinishTrigger.h"

#include "core/singletons/DelayManager.h"
#include "gameplay/characters/CharacterBase.h"
#include "gameplay/flow/FinishContainer.h"
#include "gameplay/flow/LevelBase.h"
#include "levels/CommonLevelsManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

void FinishTrigger::OnStart() {
    TriggerBase::OnStart();
    CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
    if (!level || _finishToken != 0) return;
    _finishedLevel = level;
    _finishToken = level->OnLevelFinished.Subscribe(engine::Action<std::shared_ptr<CommonLevelFinishInfo>>(
        this, &FinishTrigger::OnLevelFinished));
}

void FinishTrigger::OnDestroyed() { Unsubscribe(); }

void FinishTrigger::Unsubscribe() {
    if (_finishToken == 0) return;
    if (CommonLevel* level = _finishedLevel.Get()) level->OnLevelFinished.Unsubscribe(_finishToken);
    _finishToken = 0;
    _finishedLevel = nullptr;
}

void FinishTrigger::Dispose() {
    TriggerBase::Dispose();
    // The run is the level's: a level disposed before the delay ends never runs its finish.
    if (_runRoutine) DelayManager::Instance()->StopExecuter(_runRoutine);
    _runRoutine = {};
}

void FinishTrigger::PlayerTeamTrigger(CharacterBase* character) {
    TriggerBase::PlayerTeamTrigger(character);
    if (LevelBase* level = CurrentGameLevel()) level->FinishedCharactersCount += 1;
    if (FinishContainer* container = _finishContainer.Get()) container->Collect();
    if (character) character->FinishCharacter();
}

void FinishTrigger::OnLevelFinished(std::shared_ptr<CommonLevelFinishInfo> info) {
    if (!info || !info->IsWin) return;
    _availableObjects.SwitchActivity(false);
    if (_runRoutine) DelayManager::Instance()->StopExecuter(_runRoutine);
    engine::Ref<FinishTrigger> self(this);
    _runRoutine = DelayManager::Instance()->ExecuteInTime(_runDelay, [self] {
        if (!self) return;
        self->_runRoutine = {};
        if (FinishContainer* container = self->_finishContainer.Get()) container->Run();
    });
}

const engine::TypeRegistration FinishTrigger::reflection =
    engine::TypeBuilder<FinishTrigger, TriggerBase>()
        .Field("_finishContainer", &FinishTrigger::_finishContainer)
        .Field("_runDelay", &FinishTrigger::_runDelay)
        .Field("_availableObjects", &FinishTrigger::_availableObjects);

} // namespace qv
