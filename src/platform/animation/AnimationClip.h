#pragma once
// What the animator plays: a clip's name, length, looping, the events keyed at clip times and the
// keyed curves that pose the objects under the animator (transforms of parts by path, their
// active flag, material colours and floats). No skinning: a character is built of parts.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/objects/Object.h"

namespace engine {

// An event at a clip time: calls the handler named `functionName` on the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
    // Set by code or by the resource loader from `objectReferencePath`.
    Ref<Object> objectReferenceParameter;
    std::string objectReferencePath;
};

// What a curve drives on its object.
enum class CurveKind : std::uint8_t { Position, Rotation, EulerAngles, Scale, Active, MaterialColor, MaterialFloat };

struct ClipCurve {
    std::string path; // "" for the animator's own object, else a child path ("Body/ArmL")
    CurveKind kind = CurveKind::Position;
    int component = 0; // x, y, z, w (r, g, b, a for colours)
    std::string materialProperty; // for material curves: "_Color", "_Glossiness", ...
    AnimationCurve curve;

    // Reads an authored property: "localPosition.x", "localRotation.w" (a quaternion part),
    // "localEulerAngles.y" (degrees), "localScale.z", "active", "material._Color.r" (a colour
    // part) or "material._Glossiness" (a float). False for anything else.
    bool SetProperty(std::string_view property);
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    float frameRate = 30;
    // Kept sorted by time.
    std::vector<AnimationEvent> events;

    std::vector<ClipCurve> curves;

    void AddEvent(AnimationEvent event);
    // Adds a curve for a property of the object at `path` (see ClipCurve::SetProperty); false
    // (and nothing added) for an unknown property.
    bool AddCurve(std::string path, std::string_view property, AnimationCurve curve);

    // {"name","length","loop","frameRate","events":[{"time","function","string","int","float","object"}],
    //  "curves":[{"path","property","keys":[...],"preWrapMode","postWrapMode"}]} (a curve in the
    // AnimationCurve form plus what it drives). Broken fields take their defaults; an event without
    // a function name and a curve of an unknown property are dropped, each logged with `where`
    // and the JSON path.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, std::string_view where = "clip");
};

} // namespace engine
