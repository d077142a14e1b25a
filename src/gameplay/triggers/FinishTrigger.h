#pragma once
// The finish line: each player-team member that reaches it is counted on the level, collected
// by the finish container and leaves the crowd as finished. When the level ends in a win the
// trigger's objects switch off and, after a delay, the finish container runs.

#include <memory>

#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"
#include "gameplay/triggers/TriggerBase.h"
#include "ui/SceneObjectsSwitcher.h"

namespace qv {

class CommonLevelFinishInfo;
class FinishContainer;

class FinishTrigger : public TriggerBase {
public:
    void PlayerTeamTrigger(CharacterBase* character) override;
    // Also stops the pending run of the finish container.
    void Dispose() override;
    bool HasPendingRun() const { return static_cast<bool>(_runRoutine); }

    // Editor data.
    engine::Ref<FinishContainer> _finishContainer;
    float _runDelay = 0;
    SceneObjectsSwitcher _availableObjects;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    static const engine::TypeRegistration reflection;
    void OnLevelFinished(std::shared_ptr<CommonLevelFinishInfo> info);
    void Unsubscribe();

    engine::Ref<CommonLevel> _finishedLevel;
    engine::SubscriptionToken _finishToken = 0;
    engine::RoutineHandle _runRoutine;
};

} // namespace qv
