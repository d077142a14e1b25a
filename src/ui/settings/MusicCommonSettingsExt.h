#pragma once
// The settings entry of the music: on while the music system is switched on; a tap flips it.

#include "ui/settings/CommonSettingsExtBase.h"

namespace qv {

class MusicCommonSettingsExt : public CommonSettingsExtBase {
public:
    bool State() const override;
    void Action() override;
};

} // namespace qv
