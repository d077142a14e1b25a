#pragma once
// The standard easing functions of the tween library, numbered as authored content stores them,
// evaluated on normalised time, and named so content files may give an ease by number or by name.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

namespace engine {

// The numbers are part of the content format: never renumber.
enum class Ease {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    INTERNAL_Zero = 36,
    INTERNAL_Custom = 37,
};

inline constexpr int EaseCount = 38;
inline constexpr float DefaultEaseOvershoot = 1.70158f;

class EaseFunctions {
public:
    // Eased progress for normalised time t (clamped to [0, 1]; NaN reads as 0). Every ease gives 0 at 0
    // and 1 at 1. overshootOrAmplitude is the back overshoot, the elastic amplitude, or the flash count;
    // period is the elastic period (0 picks the usual default) or the flash fade in [-1, 1].
    // Unset and INTERNAL_Custom have no formula here and read as Linear (the tween applies its curve);
    // INTERNAL_Zero jumps to the end at once, for tweens of zero length.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = DefaultEaseOvershoot,
                          float period = 0.0f);

    // The enumerator's name ("InOutSine"); "" for a number outside the enumeration.
    static std::string_view Name(Ease ease);
    // Ease of a name, case-insensitive; empty for an unknown name.
    static std::optional<Ease> FromName(std::string_view name);
    // Ease of a number; empty outside 0..37.
    static std::optional<Ease> FromNumber(long long number);
};

// Content form: written as the name, read from a name or a number. Anything else logs an error
// (naming `where`) and gives `fallback`.
Ease EaseFromJson(const nlohmann::json& json, Ease fallback = Ease::Unset, std::string_view where = "ease");
void to_json(nlohmann::json& json, Ease ease);
void from_json(const nlohmann::json& json, Ease& ease);

} // namespace engine
