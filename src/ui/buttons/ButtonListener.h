#pragma once
// Forwards its element's pointer down, up and click as plain events, ends a held press when
// the application loses focus, and remembers the graphic's hit-area padding as it first was
// (the scale component pads around it).

#include "platform/ui/graphics/Graphic.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/events/EventInterfaces.h"

namespace engine {
class Graphic;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ButtonListener : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
public:
    engine::Event<> EventPointerDown;
    engine::Event<> EventPointerUp;
    engine::Event<> EventPointerClick;

    // Captures the padding once; later calls do nothing.
    void Init();
    engine::Graphic* GetGraphics();
    engine::Vector4 StartRaycastPaddings() const { return _startRaycastPaddings; }
    engine::Vector2 StartSizeOffset() const { return _startSizeOffset; }
    void SetGraphic(engine::Graphic* graphic) { _graphic = graphic; }

    void Awake() override { Init(); }
    void OnDisable() override {}
    void OnApplicationFocus(bool focused) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    static const engine::TypeRegistration reflection;
    engine::Ref<engine::Graphic> _graphic;
    bool _shouldInit = true;
    engine::Vector4 _startRaycastPaddings{0};
    engine::Vector2 _startSizeOffset{0};
};

} // namespace qv
