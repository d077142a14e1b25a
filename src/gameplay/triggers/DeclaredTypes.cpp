// Content registrations of the level parts the level flow holds.
#include "gameplay/alarm/AlarmController.h"
#include "gameplay/triggers/PickUpKeyCardTrigger.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(AlarmController, engine::Behaviour);
QV_REFLECT_TYPE(PickUpKeyCardTrigger, engine::Behaviour).Field("_keyCardType", &PickUpKeyCardTrigger::_keyCardType);

} // namespace qv
