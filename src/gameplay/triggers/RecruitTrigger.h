#pragma once
// The crowd's recruit zone: a living character that is not an enemy joins the crowd when it
// comes in. A freed captive walking to the crowd joins too and stops walking. Members already
// in the crowd keep what they are doing (a member chasing an enemy keeps its target).

#include <memory>

#include "gameplay/triggers/TriggerBase.h"

namespace qv {

class TapticSettings;

class RecruitTrigger : public TriggerBase {
public:
    void AliveTrigger(CharacterBase* character) override;

protected:
    void OnStart() override;

private:
    static const engine::TypeRegistration reflection;
    std::shared_ptr<TapticSettings> _tapticSettings;
};

} // namespace qv
