// The audio components as content files write them; clips ("Audio/Click") and mixers
// ("Audio/Sfx") are loaded by path through AudioAssetLoaders.cpp. A source read from a scene
// with playOnAwake starts in its Awake like one built in code.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {

// Accepts null, an object with "$external", an object with "mixer" and an optional "group", or a
// bare mixer reference, which means the mixer's master group. Null clears the reference; a
// reported error leaves the old value in place.
void CustomCodec<Ref<AudioMixerGroup>>::Read(const nlohmann::json& value, Ref<AudioMixerGroup>& out,
                                             ReadContext& context) {
    if (value.is_null()) {
        out.Reset();
        return;
    }
    if (value.is_object() && value.contains("$external")) {
        Ref<Object> external;
        ReadValue(value, external, context);
        // An external object of another type fails the cast and leaves the reference empty without
        // an error from here.
        out = Ref<AudioMixerGroup>(dynamic_cast<AudioMixerGroup*>(external.Get()));
        return;
    }
    const bool named = value.is_object() && value.contains("mixer");
    std::shared_ptr<AudioMixer> mixer;
    const int before = context.ErrorCount();
    if (named) {
        auto step = context.Key("mixer");
        ReadValue(value["mixer"], mixer, context);
    } else {
        ReadValue(value, mixer, context);
    }
    // The error count tells a failed read, which keeps the old value, from a mixer that was read
    // as null, which clears it.
    if (context.ErrorCount() != before) return;
    if (!mixer) {
        out.Reset();
        return;
    }
    AudioMixerGroup* group = mixer->master();
    if (named && value.contains("group")) {
        auto step = context.Key("group");
        const nlohmann::json& name = value["group"];
        if (!name.is_string()) {
            context.Error("expected a group name");
            return;
        }
        group = nullptr;
        // The first match wins, so when two groups share a name only the path can pick the later
        // one.
        for (const auto& candidate : mixer->groups())
            if (candidate->GetName() == name.get<std::string>() || candidate->Path() == name.get<std::string>()) {
                group = candidate.get();
                break;
            }
        if (!group) {
            context.Error("mixer '" + mixer->GetName() + "' has no group '" + name.get<std::string>() + "'");
            return;
        }
    }
    out = Ref<AudioMixerGroup>(group);
}

// A group that is unset or has no mixer is written as null, which Read turns back into an empty
// reference.
nlohmann::json CustomCodec<Ref<AudioMixerGroup>>::Write(const Ref<AudioMixerGroup>& value, WriteContext& context) {
    AudioMixerGroup* group = value.Get();
    if (!group || !group->audioMixer()) return nullptr;
    if (context.KeepExternals) return {{"$external", context.External(group)}};
    // Writes the path, not the bare name, so that groups with equal names are still told apart on
    // reading.
    return {{"mixer", context.AssetReference(group->audioMixer())}, {"group", group->Path()}};
}

// These strings are the spelling used in content, so renaming one breaks files that already
// contain it.
QV_REFLECT_ENUM(AudioRolloffMode)
    .Value("Logarithmic", AudioRolloffMode::Logarithmic)
    .Value("Linear", AudioRolloffMode::Linear);

// Only authored settings are listed; the voice id, start time and pause flags are run state and
// stay out of content.
QV_REFLECT_TYPE(AudioSource, Behaviour)
    .Field("clip", &AudioSource::clip)
    .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
    .Field("volume", &AudioSource::volume)
    .Field("pitch", &AudioSource::pitch)
    .Field("panStereo", &AudioSource::panStereo)
    .Field("spatialBlend", &AudioSource::spatialBlend)
    .Field("minDistance", &AudioSource::minDistance)
    .Field("maxDistance", &AudioSource::maxDistance)
    .Field("rolloffMode", &AudioSource::rolloffMode)
    .Field("loop", &AudioSource::loop)
    .Field("mute", &AudioSource::mute)
    .Field("playOnAwake", &AudioSource::playOnAwake)
    .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);

QV_REFLECT_TYPE(AudioListener, Behaviour);

} // namespace engine
