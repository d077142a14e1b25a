/*
 * Decides who reports the cover: true from ShowIsAnimated leaves it to the show sequence, false
 * makes the base Show call InvokeShow at once.
 */
#include "ui/transitions/DynamicTransitionPopup.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv {

bool DynamicTransitionPopup::ShowIsAnimated() const {
    const auto& data = CanvasVisualBase::ShowData();
    return data && data->ShouldShowWithAnimation && _showHideAnimation.IsValid();
}

const engine::TypeRegistration DynamicTransitionPopup::reflection =
    engine::TypeBuilder<DynamicTransitionPopup, CommonTransitionPopupBase>();

} // namespace qv
