#pragma once
// A part of a screen that is active only in some states of the current level.

#include "levels/CommonLevelState.h"
#include "ui/switchers/StateSwitchableUiElement.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class LevelStateSwitchableUiElement : public StateSwitchableUiElement<CommonLevelState> {
private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
