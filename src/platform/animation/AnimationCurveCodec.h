#pragma once
// Lets a reflected field hold an AnimationCurve, written in content in the curve's own JSON form
// (see AnimationCurve::FromJson). Include it in the .cpp that registers such a field.

#include "platform/animation/AnimationCurve.h"
#include "platform/reflect/Codec.h"

namespace engine {

template <> struct CustomCodec<AnimationCurve> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, AnimationCurve& out, ReadContext& context) {
        if (!value.is_object()) {
            context.Error("expected a curve object");
            return;
        }
        out = AnimationCurve::FromJson(value, context.File() + ": " + context.JsonPath());
    }
    static nlohmann::json Write(const AnimationCurve& value, WriteContext&) { return value.ToJson(); }
};

} // namespace engine
