#pragma once
// The frame-rate screen: shown on its own by the screens manager (not as the current screen)
// and switching the frame-rate display authored in its template.

#include "ui/screens/ScreenBase.h"

namespace qv {

class SwitchableUiElementBase;

class FpsCounterScreen : public ScreenBase {
public:
    void SwitchActivity(bool isActive);

    // Editor data.
    engine::Ref<SwitchableUiElementBase> _switchableUiElement;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
