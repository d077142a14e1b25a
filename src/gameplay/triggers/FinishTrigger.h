#pragma once
// The finish line of a level: each player member that reaches it is counted as finished and
// leaves the crowd. Only the player contact is here; the triggers code completes it.

#include "gameplay/triggers/TriggerBase.h"

namespace qv {

class FinishContainer;

class FinishTrigger : public TriggerBase {
public:
    void PlayerTeamTrigger(CharacterBase* character) override;

    // Editor data.
    engine::Ref<FinishContainer> _finishContainer;
    float _runDelay = 0;
};

} // namespace qv
