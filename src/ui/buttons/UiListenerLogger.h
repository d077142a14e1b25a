/*
 * Declares a component that overrides one handler for each of six pointer events and keeps no
 * state of its own.
 */
#pragma once
// Logs every pointer notification of its element, for debugging.

#include "platform/engine/objects/Component.h"
#include "platform/ui/events/EventInterfaces.h"

namespace qv {

// An event needs both its handler interface here and the matching method below; the override
// keyword makes the compiler reject a method whose interface is not listed.
class UiListenerLogger : public engine::Behaviour,
                         public engine::IDragHandler,
                         public engine::IPointerClickHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
public:
    void OnDrag(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData&) override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

} // namespace qv
