#pragma once
// A mixer asset: a tree of groups, each with a volume in decibels, and named parameters
// exposed to code (each drives one group's volume). Sources route into a group; what
// they play is scaled by the volumes of the group and of every group above it.
// Content authors mixers as *.mixer files under the resources (see AudioAssetLoaders.cpp).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    // Volume of this group in dB (0 = unchanged, -80 = silent).
    float volume = 0;
    // The group this one feeds; empty for the root (or once the parent is gone).
    Ref<AudioMixerGroup> parent;
    AudioMixer* audioMixer() const { return _mixer; }
    // "Master/Music/Additional": the names from the root down.
    std::string Path() const;
    // The linear gain of this group and all above it (0 when any is at -80 dB or below).
    float EffectiveGain() const;
    bool IsWithin(const AudioMixerGroup* ancestor) const;

private:
    friend class AudioMixer;
    AudioMixer* _mixer = nullptr;
};

class AudioMixer : public Asset {
public:
    static constexpr float kMinDecibels = -80.f;
    static constexpr float kMaxDecibels = 20.f;

    // A parameter exposed to code by name; setting it sets `group`'s volume.
    struct ExposedParameter {
        std::string name;
        std::string group; // group name (or path) the parameter drives
        float defaultValue = 0;
        bool overridden = false;
    };

    // Makes a mixer with its root group "Master".
    explicit AudioMixer(std::string name = "AudioMixer");
    ~AudioMixer() override;

    AudioMixerGroup* master() const { return _groups.front().get(); }
    // Adds a group under `parent` (the master group when null or of another mixer).
    AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return _groups; }
    // Groups whose path contains `subPath`, in creation order (all groups for an empty text).
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    // Exposes `groupName`'s volume as `parameterName`; false when no group matches or the
    // name is already taken.
    bool ExposeParameter(const std::string& parameterName, const std::string& groupName);
    // Values are in dB, clamped to [-80, 20]. Unknown names log a warning and give false.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Puts the parameter back to the value it had when exposed.
    bool ClearFloat(std::string_view name);
    const std::vector<ExposedParameter>& exposedParameters() const { return _parameters; }

    // Decibels to a linear factor and back (-80 dB and below is silence).
    static float DecibelsToLinear(float dB);
    static float LinearToDecibels(float linear);

private:
    ExposedParameter* FindParameter(std::string_view name);
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<ExposedParameter> _parameters;
};

// Content names a group by its mixer and the group's name or path:
// {"mixer": "Audio/Sfx", "group": "Music"}; a bare mixer reference means its master group.
class ReadContext;
class WriteContext;
template <typename T> struct CustomCodec;
template <> struct CustomCodec<Ref<AudioMixerGroup>> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, Ref<AudioMixerGroup>& out, ReadContext& context);
    static nlohmann::json Write(const Ref<AudioMixerGroup>& value, WriteContext& context);
};

} // namespace engine
