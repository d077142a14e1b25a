#pragma once
// An element that displays one progress number (0 to 1; values outside are passed on as
// they are). The loading screen drives a list of them.

#include "platform/engine/Component.h"

namespace qv {

class ProgressUiElementBase : public engine::Behaviour {
public:
    virtual void ApplyProgress(float progress) = 0;
};

} // namespace qv
