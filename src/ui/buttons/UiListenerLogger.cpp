/*
 * Writes one fixed info line per pointer event, so the order of the lines shows the order in which
 * the handlers were called.
 */
#include "ui/buttons/UiListenerLogger.h"

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// The event data is ignored here and below, so the lines don't tell which pointer it was.
void UiListenerLogger::OnDrag(engine::PointerEventData&) { engine::Log::Info("====OnDrag"); }
void UiListenerLogger::OnPointerClick(engine::PointerEventData&) { engine::Log::Info("====OnPointerClick"); }
void UiListenerLogger::OnPointerDown(engine::PointerEventData&) { engine::Log::Info("====OnPointerDown"); }
void UiListenerLogger::OnPointerEnter(engine::PointerEventData&) { engine::Log::Info("====OnPointerEnter"); }
void UiListenerLogger::OnPointerUp(engine::PointerEventData&) { engine::Log::Info("====OnPointerUp"); }
void UiListenerLogger::OnPointerExit(engine::PointerEventData&) { engine::Log::Info("====OnPointerExit"); }

QV_REFLECT_TYPE(UiListenerLogger, engine::Behaviour);

} // namespace qv
