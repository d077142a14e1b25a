#pragma once
// A service that conditions watch: it raises its refresh event when what they read changed.

#include "platform/engine/runtime/Event.h"

namespace qv {

class IConditionController {
public:
    virtual ~IConditionController() = default;
    virtual engine::Event<>& OnConditionRefreshEvent() = 0;
};

} // namespace qv
