#include "platform/animation/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/animation/JsonRead.h"
#include "platform/engine/Log.h"

namespace engine {

void AnimationClip::AddEvent(AnimationEvent event) {
    auto pos = std::upper_bound(events.begin(), events.end(), event.time,
                                [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(pos, std::move(event));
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
    return clip;
}

} // namespace engine
