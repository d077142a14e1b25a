#pragma once
// Lets reflected fields hold animation curves, in the curve's own content form.

#include "platform/animation/AnimationCurve.h"
#include "platform/reflect/Codec.h"

namespace engine {

template <> struct CustomCodec<AnimationCurve> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, AnimationCurve& out, ReadContext&) {
        out = AnimationCurve::FromJson(value, "AnimationCurve");
    }
    static nlohmann::json Write(const AnimationCurve& value, WriteContext&) { return nlohmann::json(value); }
};

} // namespace engine
