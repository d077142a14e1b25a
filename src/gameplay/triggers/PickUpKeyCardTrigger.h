#pragma once
// A key-card pick-up of a level. Only what the level flow reads is here; the triggers code
// completes it.

#include "gameplay/common/LevelSharedTypes.h"
#include "platform/engine/Component.h"

namespace qv {

class PickUpKeyCardTrigger : public engine::Behaviour {
public:
    KeyCardType CardType() const { return _keyCardType; }

    // Editor data.
    KeyCardType _keyCardType = KeyCardType::None;
};

} // namespace qv
