/*
 * Maps a tween's progress from 0 to 1 onto an eased value, and converts eases to and from names,
 * numbers and JSON. Evaluate pins both ends, then picks a formula; its two extra parameters mean
 * overshoot for the Back eases, amplitude and period for the Elastic ones, and flash count and
 * fade for the Flash ones. JSON reading goes through the same name table that writing uses, and an
 * unusable value is logged and replaced by a fallback. Nothing here keeps state between calls.
 */
#include "platform/tween/Ease.h"
#include "platform/reflect/JsonExcerpt.h"

#include "platform/engine/basics/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float HalfPi = Pi * 0.5f;
constexpr float TwoPi = Pi * 2.0f;

// Indexed by the enum's numeric value, so the order must match the enumeration. A name left out
// would shift the later ones and leave an empty entry at the end.
constexpr std::array<std::string_view, EaseCount> EaseNames = {
    "Unset",         "Linear",          "InSine",  "OutSine",  "InOutSine",  "InQuad",
    "OutQuad",       "InOutQuad",       "InCubic", "OutCubic", "InOutCubic", "InQuart",
    "OutQuart",      "InOutQuart",      "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo",       "InOutExpo",       "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
    "OutElastic",    "InOutElastic",    "InBack",  "OutBack",  "InOutBack",  "InBounce",
    "OutBounce",     "InOutBounce",     "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
    "INTERNAL_Zero", "INTERNAL_Custom",
};

// Four parabolas that meet at height 1. As 7.5625 is 2.75 squared, the first reaches 1 at t =
// 1/2.75; the second is lowest at 0.75 and, 0.5/2.75 either side of its centre, adds 0.25 to reach
// 1 again. The last two bottom out at 0.9375 and 0.984375.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The same curve turned by half a circle: t = 0.25 reads OutBounce(0.75) = 0.9727 and gives
// 0.0273.
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Elastic shape parameters: a zero, negative or broken period takes the usual default, and an
// amplitude below 1 cannot reach the ends, so it is raised to 1 with the matching phase.
struct ElasticShape {
    float amplitude;
    float period;
    float phase;
};

ElasticShape MakeElastic(float amplitude, float period, float defaultPeriod) {
    if (!std::isfinite(period) || period <= 0.0f) period = defaultPeriod;
    if (!std::isfinite(amplitude) || amplitude < 1.0f) return {1.0f, period, period / 4.0f};
    // This phase makes amplitude * sin(phase * TwoPi / period) equal 1, which lets the curves meet
    // their ends. Amplitude 2 gives asin(0.5), a twelfth of the period; amplitude 1 gives the
    // quarter used above. Below 1, asin would return NaN.
    return {amplitude, period, period / TwoPi * std::asin(1.0f / amplitude)};
}

float InElastic(float t, float amplitude, float period) {
    const ElasticShape e = MakeElastic(amplitude, period, 0.3f);
    // Time now runs from -1 to 0, so the envelope grows from 1/1024 of the amplitude to all of it.
    t -= 1.0f;
    return -(e.amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - e.phase) * TwoPi / e.period));
}

float OutElastic(float t, float amplitude, float period) {
    const ElasticShape e = MakeElastic(amplitude, period, 0.3f);
    // At t = 0 the wave term is -1 and cancels the added 1. By the end the envelope has shrunk to
    // 1/1024 of the amplitude.
    return e.amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - e.phase) * TwoPi / e.period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    const ElasticShape e = MakeElastic(amplitude, period, 0.3f * 1.5f);
    // Time is stretched to -1..1, so a period covers half as much of the tween as in the other
    // two. Both branches give 0.5 in the middle.
    t = t * 2.0f - 1.0f;
    const float wave = std::sin((t - e.phase) * TwoPi / e.period);
    if (t < 0.0f) return -0.5f * (e.amplitude * std::pow(2.0f, 10.0f * t) * wave);
    return e.amplitude * std::pow(2.0f, -10.0f * t) * wave * 0.5f + 1.0f;
}

float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

// Flash: the value swings between 0 and 1 and reaches 1 `count` times, the last time at the end, so
// a flash ease still finishes on the target. A positive fade lowers the early peaks (the flashes
// build up); a negative fade raises the dips between them (the value settles onto the target).
// Each swing is shaped linearly or quadratically by the variant.
float FlashEase(Ease ease, float t, float count, float fade) {
    int flashes = 1;
    // Clamped before rounding, so that a huge count still fits an int; 2.4 becomes 2 flashes.
    if (std::isfinite(count)) flashes = static_cast<int>(std::lround(std::clamp(count, 1.0f, 1000.0f)));
    if (!std::isfinite(fade)) fade = 0.0f;
    fade = std::clamp(fade, -1.0f, 1.0f);

    // Each flash has a rise, and all but the last a fall. With 3 flashes there are 5 segments: t =
    // 0.5 scales to 2.5, which is halfway up segment 2, the rise of flash 1.
    const int segments = 2 * flashes - 1;
    const float scaled = t * static_cast<float>(segments);
    // Just below t = 1 the product can round up to `segments`; the limit keeps it in the last
    // rise, with u = 1.
    const int segment = std::min(static_cast<int>(scaled), segments - 1);
    const float u = scaled - static_cast<float>(segment);
    const int flash = segment / 2;

    // With fade 1 and 3 flashes the peaks are 1/3, 2/3 and 1; the last is 1 for any fade.
    const auto peak = [&](int j) {
        return fade > 0.0f ? 1.0f - fade * static_cast<float>(flashes - 1 - j) / static_cast<float>(flashes)
                           : 1.0f;
    };
    // With fade -1 and 3 flashes the dips are 1/3 and 2/3. Index -1 stands for the start, which
    // stays at 0.
    const auto dip = [&](int j) {
        if (j < 0) return 0.0f;
        return fade < 0.0f ? -fade * static_cast<float>(j + 1) / static_cast<float>(flashes) : 0.0f;
    };
    const bool rising = segment % 2 == 0;
    const float from = rising ? dip(flash - 1) : peak(flash);
    const float to = rising ? peak(flash) : dip(flash);

    // Plain Flash keeps this linear value.
    float shaped = u;
    if (ease == Ease::InFlash)
        shaped = u * u;
    else if (ease == Ease::OutFlash)
        shaped = u * (2.0f - u);
    else if (ease == Ease::InOutFlash)
        shaped = InOutQuad(u);
    return from + (to - from) * shaped;
}

} // namespace

float EaseFunctions::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are pinned: several formulas miss them by a rounding error in float (OutBack at 0),
    // and a tween must start and land exactly on its values.
    if (std::isnan(t) || t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Used by the Back eases only. Elastic and Flash get the raw parameter, as they replace a
    // non-finite one themselves.
    float s = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : DefaultEaseOvershoot;

    switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
    case Ease::INTERNAL_Custom:
        return t;
    case Ease::INTERNAL_Zero:
        // Jumps to the target at the first t above 0, since t = 0 has already returned.
        return 1.0f;

    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);

    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return InOutQuad(t);

    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        // r runs from -1 to 0. Its odd powers are negative, so 1 is added; the even power in
        // OutQuart is subtracted from 1 instead.
        const float r = t - 1.0f;
        return r * r * r + 1.0f;
    }
    case Ease::InOutCubic: {
        // The factor doubles with each power (4, 8, 16) so that the first half ends at 0.5, where
        // the second half begins.
        if (t < 0.5f) return 4.0f * t * t * t;
        const float r = 2.0f * t - 2.0f;
        return 0.5f * r * r * r + 1.0f;
    }

    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        const float r = t - 1.0f;
        return 1.0f - r * r * r * r;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        const float r = 2.0f * t - 2.0f;
        return 1.0f - 0.5f * r * r * r * r;
    }

    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        const float r = t - 1.0f;
        return r * r * r * r * r + 1.0f;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16.0f * t * t * t * t * t;
        const float r = 2.0f * t - 2.0f;
        return 0.5f * r * r * r * r * r + 1.0f;
    }

    case Ease::InExpo:
        // Starts near 1/1024 rather than 0, so there is a tiny step up from the pinned start.
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));

    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
        const float r = t - 1.0f;
        return std::sqrt(1.0f - r * r);
    }
    case Ease::InOutCirc: {
        const float r = 2.0f * t;
        if (r < 1.0f) return -0.5f * (std::sqrt(1.0f - r * r) - 1.0f);
        const float q = r - 2.0f;
        return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - q * q)) + 1.0f);
    }

    case Ease::InElastic:
        return InElastic(t, overshootOrAmplitude, period);
    case Ease::OutElastic:
        return OutElastic(t, overshootOrAmplitude, period);
    case Ease::InOutElastic:
        return InOutElastic(t, overshootOrAmplitude, period);

    case Ease::InBack:
        // Negative while t is below s / (s + 1), which is the pull back: with s = 1, t = 0.25
        // gives -0.03125.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float r = t - 1.0f;
        return r * r * ((s + 1.0f) * r + s) + 1.0f;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height, so the overshoot is raised to offset the shallower
        // swing.
        s *= 1.525f;
        float r = 2.0f * t;
        if (r < 1.0f) return 0.5f * (r * r * ((s + 1.0f) * r - s));
        r -= 2.0f;
        return 0.5f * (r * r * ((s + 1.0f) * r + s) + 2.0f);
    }

    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
        return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;

    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return FlashEase(ease, t, overshootOrAmplitude, period);
    }
    // A number outside the enumeration (cast from broken data) moves linearly rather than not at all.
    return t;
}

std::string_view EaseFunctions::Name(Ease ease) {
    const int index = static_cast<int>(ease);
    // Callers recognise a value outside the enumeration by the empty name.
    if (index < 0 || index >= EaseCount) return {};
    return EaseNames[static_cast<size_t>(index)];
}

std::optional<Ease> EaseFunctions::FromName(std::string_view name) {
    const auto same = [](std::string_view a, std::string_view b) {
        // Sizes are compared first because std::equal reads as many characters from b as a has.
        // The casts matter too: tolower is undefined for negative char values.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (size_t i = 0; i < EaseNames.size(); ++i) {
        if (same(EaseNames[i], name)) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::optional<Ease> EaseFunctions::FromNumber(long long number) {
    // Checked at full width, before the cast could cut a large number down to a valid one.
    if (number < 0 || number >= EaseCount) return std::nullopt;
    return static_cast<Ease>(number);
}

Ease EaseFromJson(const nlohmann::json& json, Ease fallback, std::string_view where) {
    std::optional<Ease> ease;
    if (json.is_number_integer()) {
        ease = EaseFunctions::FromNumber(json.get<long long>());
    } else if (json.is_number_float()) {
        const double number = json.get<double>();
        // Accepts whole numbers written as floats, so 3.0 passes and 3.5 does not. The range test
        // precedes the cast because converting an out-of-range double to int is undefined.
        if (std::isfinite(number) && number == std::floor(number) && number >= 0.0 && number < EaseCount)
            ease = static_cast<Ease>(static_cast<int>(number));
    } else if (json.is_string()) {
        ease = EaseFunctions::FromName(json.get_ref<const std::string&>());
    }
    // Also reached by null, booleans, arrays and objects, which no branch above accepts.
    if (!ease) {
        Log::Error(std::string(where) + ": unknown ease " + JsonExcerpt(json) + ", using " +
                   std::string(EaseFunctions::Name(fallback)));
        return fallback;
    }
    return *ease;
}

void to_json(nlohmann::json& json, Ease ease) {
    // A value without a name is written as its number, so it stays visible in the data.
    const std::string_view name = EaseFunctions::Name(ease);
    if (name.empty())
        json = static_cast<int>(ease);
    else
        json = std::string(name);
}

void from_json(const nlohmann::json& json, Ease& ease) {
    // An unknown ease does not throw here; it is logged and replaced.
    ease = EaseFromJson(json);
}

} // namespace engine
