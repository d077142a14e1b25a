/*
 * Draws a joystick's state: visibility goes to a switchable, and the drag variant places its stick
 * from a direction and a length, held within the background.
 */
#include "gameplay/input/CommonInputUiElement.h"

#include <algorithm>

#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/SwitchableUiElementBase.h"

namespace qv {

void CommonInputUiElementBase::SetActive(bool isActive) {
    if (SwitchableUiElementBase* switcher = _switcher.Get()) switcher->SwitchActivity(isActive);
}

void CommonInputUiElementDrag::SetDirection(engine::Vector2 direction, float magnitude) {
    engine::Transform* stick = _stick.Get();
    if (!stick) return;
    // Without a background rectangle the limit stays zero, which pins the stick to the centre.
    float halfWidth = 0;
    if (engine::Image* background = _backgroundImage.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(background->transform())) halfWidth = rect->rect().width * 0.5f;
    // For a background 200 wide, a magnitude of 250 becomes 100, and direction (0.6, 0.8) puts the
    // stick at (60, 80). The direction must be a unit or zero vector, since only the magnitude is
    // limited.
    const float m = std::clamp(magnitude, 0.f, halfWidth);
    stick->SetLocalPosition({direction.x * m, direction.y * m, 0});
}

const engine::TypeRegistration CommonInputUiElementBase::reflection =
    engine::TypeBuilder<CommonInputUiElementBase, engine::Behaviour>()
        .Field("_switcher", &CommonInputUiElementBase::_switcher)
        .Field("_rectTransform", &CommonInputUiElementBase::_rectTransform);

const engine::TypeRegistration CommonInputUiElementDrag::reflection =
    engine::TypeBuilder<CommonInputUiElementDrag, CommonInputUiElementBase>()
        .Field("_stick", &CommonInputUiElementDrag::_stick)
        .Field("_backgroundImage", &CommonInputUiElementDrag::_backgroundImage);

} // namespace qv
