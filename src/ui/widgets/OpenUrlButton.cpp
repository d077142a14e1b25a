/*
 * Runs the base button's click first and then opens the configured link; without one, only the
 * base click happens.
 */
#include "ui/widgets/OpenUrlButton.h"

#include "platform/reflect/TypeBuilder.h"
#include "services/links/UrlConfig.h"

namespace qv {

void OpenUrlButton::Click() {
    ButtonBase::Click();
    if (_url) _url->OpenLink();
}

const engine::TypeRegistration OpenUrlButton::reflection =
    engine::TypeBuilder<OpenUrlButton, ButtonBase>().Field("_url", &OpenUrlButton::_url);

} // namespace qv
