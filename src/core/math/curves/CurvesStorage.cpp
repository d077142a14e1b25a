/*
 * Registers CurvesStorage for reflection as a scriptable object, with PingPong as its field.
 */
#include "core/math/curves/CurvesStorage.h"

#include "platform/animation/AnimationCurveCodec.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

QV_REFLECT_TYPE(CurvesStorage, engine::ScriptableObject).Field("PingPong", &CurvesStorage::PingPong);

} // namespace qv
