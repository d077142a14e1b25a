#pragma once
// A settings button that opens a popup chosen in the editor, created by the screens manager on
// first use.

#include "platform/reflect/ClassRef.h"
#include "ui/settings/CommonSettingsUiButtonImplBase.h"

namespace qv {

class CommonSettingsUiButtonPopupImpl : public CommonSettingsUiButtonImplBase {
public:
    void Click() override;

    // Editor data: the popup's class.
    engine::ClassRef _popupType;
};

} // namespace qv
