#pragma once
// The alarm of a level. Only what the level flow calls is here; the alarm code completes it.

#include "platform/engine/Component.h"

namespace qv {

class AlarmController : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void StopAlarm() {}
};

} // namespace qv
