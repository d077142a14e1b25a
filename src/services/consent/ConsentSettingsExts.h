#pragma once
// The consent module's two entries of the settings panel: the SDK's consent layer (shown only
// where the flow found service consents for this player) and the GDPR window, which from the
// settings only informs.

#include "platform/engine/runtime/Event.h"
#include "ui/settings/CommonSettingsExtBase.h"

namespace qv {

class RavoCMPCommonSettingsExt : public CommonSettingsExtBase {
public:
    bool State() const override;
    void Action() override;
};

class RavoGdprCommonSettingsExt : public CommonSettingsExtBase {
public:
    // Raised with true before the window shows and false once it is closed.
    static engine::Event<bool>& OnSwitchGdprActivityEvent();

    bool State() const override { return true; }
    void Action() override;
};

} // namespace qv
