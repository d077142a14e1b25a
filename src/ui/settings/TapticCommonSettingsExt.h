#pragma once
// The settings entry of haptics: on while the saved haptics switch is; a tap flips it.

#include "ui/settings/CommonSettingsExtBase.h"

namespace qv {

class TapticCommonSettingsExt : public CommonSettingsExtBase {
public:
    bool State() const override;
    void Action() override;
};

} // namespace qv
