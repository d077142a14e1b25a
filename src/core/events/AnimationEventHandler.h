#pragma once
// Receives the "OnEvent" animation event (its text parameter is the event key) and hands it to
// the subclass, unless the handler is locked. Subclasses turn keys into effects, impacts, bus
// events or calls on other handlers.

#include <string>
#include <vector>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/engine/objects/Component.h"

namespace qv {

class AnimationEventHandler : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    AnimationEventHandler();

    bool IsLocked = false;

    virtual void OnEvent(const std::string& eventKey);

protected:
    virtual void EventHandled(const std::string& eventKey) {}

    // The first record whose Key equals the event key exactly, or nullptr.
    template <typename R> static R* FindRecord(std::vector<R>& records, const std::string& eventKey) {
        for (R& record : records)
            if (record.Key == eventKey) return &record;
        return nullptr;
    }
};

} // namespace qv
