/*
 * Hands the main camera from GameContainer to the canvas once, in Start, so the canvas has to be
 * assigned through the field or SetCanvas before then.
 */
#include "core/components/WorldCanvasController.h"

#include "core/state/GameContainer.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"

namespace qv {

void WorldCanvasController::Start() {
    engine::Canvas* canvas = _canvas.Get();
    GameContainer* container = GameContainer::Instance();
    // Without a canvas or a container, no camera is assigned.
    if (!canvas || !container) return;
    canvas->worldCamera = engine::Ref<engine::Component>(container->MainCamera());
}

void WorldCanvasController::SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }

const engine::TypeRegistration WorldCanvasController::reflection =
    engine::TypeBuilder<WorldCanvasController, engine::Behaviour>().Field("_canvas", &WorldCanvasController::_canvas);

} // namespace qv
