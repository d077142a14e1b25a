#pragma once
// The settings entry of the sound effects: on while the sound effects system is switched on; a tap flips it.

#include "ui/settings/CommonSettingsExtBase.h"

namespace qv {

class SoundCommonSettingsExt : public CommonSettingsExtBase {
public:
    bool State() const override;
    void Action() override;
};

} // namespace qv
