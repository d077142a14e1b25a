/*
 * Holds the parts of the wheel that need no template parameter: its error line and the shared
 * slice field's reflection.
 */
#include "economy/wheel/BaseWheel.h"

#include "platform/reflect/TypeBuilder.h"

namespace qv::wheel_detail {

void LogError(const std::string& wheel, const std::string& message) { engine::Log::Error("Wheel \"" + wheel + "\" " + message); }

} // namespace qv::wheel_detail

namespace qv {
QV_REFLECT_RECORD(BaseWheelSliceConfiguration).Field("exceptionalReward", &BaseWheelSliceConfiguration::exceptionalReward);
}
