#pragma once
// A lock whose end can be listened to: (isOpenLock, isSkipped).

#include "platform/engine/runtime/Event.h"

namespace qv {

class ILock {
public:
    virtual ~ILock() = default;
    virtual engine::SubscriptionToken SubscribeOpenLock(engine::Action<bool, bool> handler) = 0;
    virtual void UnsubscribeOpenLock(engine::SubscriptionToken token) = 0;
};

} // namespace qv
