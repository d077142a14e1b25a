#pragma once
// What the animator needs of a clip: its name, length, looping and the events keyed at clip times.
// Bone curves are not played (bones stay where the content puts them).

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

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

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    float frameRate = 30;
    // Kept sorted by time.
    std::vector<AnimationEvent> events;

    void AddEvent(AnimationEvent event);

    // {"name","length","loop","frameRate","events":[{"time","function","string","int","float","object"}]}.
    // Broken fields take their defaults and an event without a function name is dropped, each logged
    // with `where` and the JSON path.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, std::string_view where = "clip");
};

} // namespace engine
