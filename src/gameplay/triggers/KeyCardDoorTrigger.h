#pragma once
// A door that opens once the crowd has picked the key cards it needs. Its conditions are tested
// in order and the first missing colour is reported to the level (the game screen shows it);
// each member reports the missing card once per arrival at the door, however often its body
// touches the door while it stays there. Cards are not used up. The levels manager's debug
// flag opens every such door.

#include <vector>

#include "gameplay/common/LevelSharedTypes.h"
#include "gameplay/triggers/OpenDoorTrigger.h"

namespace qv {

struct OpenKeyCardInfo {
    KeyCardType Type = KeyCardType::None;
    int Count = 1;
};

class KeyCardDoorTrigger : public OpenDoorTrigger {
public:
    bool CanOpen() const override;
    void PlayerTeamTrigger(CharacterBase* character) override;
    void ExitTrigger(CharacterBase* character) override;

    // Editor data.
    std::vector<OpenKeyCardInfo> _openConditions;

private:
    static const engine::TypeRegistration reflection;
    bool IsPresent(const CharacterBase* character) const;

    // Player-team characters now at the door: they were refused (and told) on arrival already.
    std::vector<engine::Ref<CharacterBase>> _presentCharacters;
    bool _shouldReportFailure = true;
};

} // namespace qv
