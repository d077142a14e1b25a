#pragma once
// A checkpoint of a level: the first player-team contact removes it and stores a checkpoint of
// the level, so a later loss can be revived from here.

#include "gameplay/triggers/TriggerBase.h"

namespace qv {

class CheckpointTrigger : public TriggerBase {
public:
    void PlayerTeamTrigger(CharacterBase* character) override;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
