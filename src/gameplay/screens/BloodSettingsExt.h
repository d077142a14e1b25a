#pragma once
// The settings entry that switches the blood of dying characters on or off (saved).

#include "ui/settings/CommonSettingsExtBase.h"

namespace qv {

class BloodSettingsExt : public CommonSettingsExtBase {
public:
    bool State() const override;
    void Action() override;
};

} // namespace qv
