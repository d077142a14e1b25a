/*
 * Init reads the graphic's padding once, from Awake or an earlier GetGraphics call, while the
 * pointer handlers just raise their events.
 */
#include "ui/buttons/ButtonListener.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/graphics/Graphic.h"

namespace qv {

void ButtonListener::Init() {
    if (!_shouldInit) return;
    // Cleared before the lookup, so a missing graphic is logged once and not searched for again.
    _shouldInit = false;
    if (!_graphic) _graphic = gameObject()->GetComponent<engine::Graphic>();
    if (!_graphic) {
        engine::Log::Error("NO graphics on button listener! REMOVE IT! " + gameObject()->GetName());
        return;
    }
    _startRaycastPaddings = _graphic->raycastPadding;
    // Opposite sides are summed per axis: paddings (4, 2, 6, 3) give the offset (10, 5).
    _startSizeOffset = {_startRaycastPaddings.x + _startRaycastPaddings.z, _startRaycastPaddings.y + _startRaycastPaddings.w};
}

engine::Graphic* ButtonListener::GetGraphics() {
    Init();
    return _graphic.Get();
}

void ButtonListener::OnApplicationFocus(bool focused) {
    // Raised whether or not a press is held, so subscribers must accept an up without a down.
    if (!focused) EventPointerUp.Invoke();
}

void ButtonListener::OnPointerDown(engine::PointerEventData&) { EventPointerDown.Invoke(); }
void ButtonListener::OnPointerUp(engine::PointerEventData&) { EventPointerUp.Invoke(); }
void ButtonListener::OnPointerClick(engine::PointerEventData&) { EventPointerClick.Invoke(); }

const engine::TypeRegistration ButtonListener::reflection =
    engine::TypeBuilder<ButtonListener, engine::Behaviour>().Field("_graphic", &ButtonListener::_graphic);

} // namespace qv
