#pragma once
// A receiver of events sent on the string-keyed bus.

#include <any>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"

namespace qv {

using EventParameters = std::vector<std::any>;

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    virtual void OnEvent(const std::string& eventKey, const EventParameters& pars) = 0;
};

// A scene component that receives bus events.
class EventHandlerBase : public engine::Behaviour, public IEventHandler {};

} // namespace qv
