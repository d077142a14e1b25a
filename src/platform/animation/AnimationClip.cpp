/*
 * Turns authored JSON into a clip and keeps its event and curve lists in shape. FromJson reads the
 * plain fields through JsonRead, then passes each usable event to AddEvent, which holds the list
 * in time order, and each curve's property text to ClipCurve::SetProperty, which decodes it into a
 * kind, a component and a material name. AddCurve uses the same decoding for curves built in code.
 * A broken entry costs only itself, and input that is not an object still yields a default clip.
 */
#include "platform/animation/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/animation/JsonRead.h"
#include "platform/engine/basics/Log.h"

namespace engine {

void AnimationClip::AddEvent(AnimationEvent event) {
    // Searching for the first later event puts a new one behind those at the same time, so events
    // that share a time keep the order they were added in. With times 0, 1, 1, 2 another event at
    // 1 lands at index 3.
    auto pos = std::upper_bound(events.begin(), events.end(), event.time,
                                [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(pos, std::move(event));
}

// Fields are written only once the whole text is accepted, so a false return leaves the curve as
// it was. Success on a non-material property clears materialProperty, so a reused curve keeps no
// old name.
bool ClipCurve::SetProperty(std::string_view property) {
    // The count trims the letters allowed: ".w" gives 3 for a rotation but -1 for the three-axis
    // kinds.
    const auto axis = [](std::string_view rest, int count) {
        static constexpr std::string_view names = "xyzw";
        return rest.size() == 2 && rest[0] == '.' && names.substr(0, count).find(rest[1]) != std::string_view::npos
                   ? static_cast<int>(names.find(rest[1]))
                   : -1;
    };
    const auto channel = [](std::string_view rest) {
        static constexpr std::string_view names = "rgba";
        return rest.size() == 2 && rest[0] == '.' && names.find(rest[1]) != std::string_view::npos
                   ? static_cast<int>(names.find(rest[1]))
                   : -1;
    };
    const struct {
        std::string_view prefix;
        CurveKind kind;
        int axes;
    } transforms[] = {{"localPosition", CurveKind::Position, 3},
                      {"localRotation", CurveKind::Rotation, 4},
                      {"localEulerAngles", CurveKind::EulerAngles, 3},
                      {"localScale", CurveKind::Scale, 3}};
    for (const auto& t : transforms)
        if (property.substr(0, t.prefix.size()) == t.prefix) {
            const int c = axis(property.substr(t.prefix.size()), t.axes);
            if (c < 0) return false;
            kind = t.kind;
            component = c;
            materialProperty.clear();
            return true;
        }
    if (property == "active") {
        kind = CurveKind::Active;
        component = 0;
        materialProperty.clear();
        return true;
    }
    constexpr std::string_view material = "material.";
    if (property.substr(0, material.size()) != material || property.size() == material.size()) return false;
    std::string_view name = property.substr(material.size());
    // The first dot splits name from channel: "_Color.g" becomes "_Color" with component 1, while
    // "_A.b.r" is refused because ".b.r" is not a dot and one letter.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        kind = CurveKind::MaterialFloat;
        component = 0;
        materialProperty = std::string(name);
        return true;
    }
    const int c = channel(name.substr(dot));
    if (c < 0 || dot == 0) return false;
    kind = CurveKind::MaterialColor;
    component = c;
    materialProperty = std::string(name.substr(0, dot));
    return true;
}

bool AnimationClip::AddCurve(std::string path, std::string_view property, AnimationCurve curve) {
    ClipCurve c;
    if (!c.SetProperty(property)) return false;
    c.path = std::move(path);
    c.curve = std::move(curve);
    curves.push_back(std::move(c));
    return true;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string_view where) {
    auto clip = std::make_shared<AnimationClip>();
    const std::string path(where);
    if (!JsonRead::RequireObject(json, path, "a clip")) return clip;
    JsonRead read(json, path);
    clip->name = read.String("name", "");
    clip->length = read.Float("length", 1.0f);
    if (clip->length < 0) {
        Log::Error(path + ".length: a clip cannot be shorter than 0; read as 0");
        clip->length = 0;
    }
    clip->loop = read.Bool("loop", false);
    clip->frameRate = read.Float("frameRate", 30.0f);
    for (const auto& [item, at] : read.Objects("events")) {
        JsonRead e(item, at);
        AnimationEvent event;
        event.time = e.Float("time", 0.0f);
        event.functionName = e.String("function", "");
        if (event.functionName.empty()) {
            Log::Error(at + ".function: an event needs a function name; dropped");
            continue;
        }
        event.stringParameter = e.String("string", "");
        event.intParameter = e.Int("int", 0);
        event.floatParameter = e.Float("float", 0.0f);
        event.objectReferencePath = e.String("object", "");
        clip->AddEvent(std::move(event));
    }
    for (const auto& [item, at] : read.Objects("curves")) {
        JsonRead c(item, at);
        const std::string property = c.String("property", "");
        ClipCurve curve;
        // Checked before the keys are parsed, so a dropped curve logs its property and nothing
        // about its keys.
        if (!curve.SetProperty(property)) {
            Log::Error(at + ".property: '" + property + "' is not a property a clip can drive; curve dropped");
            continue;
        }
        curve.path = c.String("path", "");
        // The keys and wrap modes sit beside "property" and "path" in one object, so the whole
        // item goes to the curve reader.
        curve.curve = AnimationCurve::FromJson(item, at);
        clip->curves.push_back(std::move(curve));
    }
    return clip;
}

} // namespace engine
