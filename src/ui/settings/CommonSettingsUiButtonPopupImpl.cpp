/*
 * Answers a tap by asking ShowPopupButton to open the popup class held in _popupType; it keeps no
 * open state of its own.
 */
#include "ui/settings/CommonSettingsUiButtonPopupImpl.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/buttons/ShowPopupButton.h"

namespace qv {

void CommonSettingsUiButtonPopupImpl::Click() { ShowPopupButton::Open(_popupType, nullptr, "CommonSettingsUiButtonPopupImpl"); }

QV_REFLECT_TYPE(CommonSettingsUiButtonPopupImpl, CommonSettingsUiButtonImplBase)
    .Field("_popupType", &CommonSettingsUiButtonPopupImpl::_popupType);

} // namespace qv
