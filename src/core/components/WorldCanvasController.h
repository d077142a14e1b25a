#pragma once
// Binds a world-space canvas to the game's main camera when it starts.

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {
struct TypeRegistration;
class Canvas;
} // namespace engine

namespace qv {

class WorldCanvasController : public engine::Behaviour {
public:
    void Start() override;
    void SetCanvas(engine::Canvas* canvas);

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::Canvas> _canvas;
};

} // namespace qv
