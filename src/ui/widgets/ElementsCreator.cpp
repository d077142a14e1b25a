/*
 * Switches the marks of a key row on or off for a given count and can bounce the last one that is
 * on. The inherited Refresh has to build the row first, since only marks that exist and lie within
 * its current count are touched.
 */
#include "ui/widgets/ElementsCreator.h"

#include <algorithm>

#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/currency/CurrencyAnimationControllerBase.h"

namespace qv {

void KeysRow::SetKeysCount(int count, bool animate) {
    // With 5 copies made and a current count of 3, only the first 3 are switched. The minimum also
    // keeps the index in range when Refresh could not make its copies.
    const int active = std::min(_currentCount, static_cast<int>(_createdElements.size()));
    for (int i = 0; i < active; ++i)
        if (SwitchableUiElementBase* mark = _createdElements[static_cast<std::size_t>(i)].Get()) mark->SwitchActivity(i < count);
    // A count of 0 has no last mark, and a count above the active marks would point past them.
    if (!animate || count <= 0 || count > active) return;
    CurrencyAnimationControllerBase* controller = _animationController.Get();
    SwitchableUiElementBase* mark = _createdElements[static_cast<std::size_t>(count - 1)].Get();
    if (controller && mark) controller->BounceTargetPoint(mark->transform());
}

const engine::TypeRegistration KeysRow::reflection = engine::TypeBuilder<KeysRow, engine::Behaviour>()
                                                         .Field("_elementTemplate", &KeysRow::_elementTemplate)
                                                         .Field("_createRoot", &KeysRow::_createRoot)
                                                         .Field("_baseCount", &KeysRow::_baseCount)
                                                         .Field("_animationController", &KeysRow::_animationController);

} // namespace qv
