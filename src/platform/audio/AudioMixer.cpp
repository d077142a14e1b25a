/*
 * Keeps a tree of volume groups and the named parameters that drive them. Groups are owned in a
 * flat list with the master first, and the tree exists only through their parent references, so
 * paths and gains are worked out by walking upwards on each call. Parameters hold a group's name
 * rather than a pointer and look it up on every use.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/basics/Log.h"

namespace engine {

std::string AudioMixerGroup::Path() const {
    std::string path = GetName();
    // The walk is bounded so that a parent loop made by hand cannot hang the game.
    int depth = 0;
    for (const AudioMixerGroup* g = parent.Get(); g && depth < 64; g = g->parent.Get(), ++depth) path = g->GetName() + "/" + path;
    return path;
}

// Decibel volumes add up the tree, so their linear gains multiply: a group at -20 dB under a
// master at -20 dB gives 0.1 * 0.1 = 0.01.
float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    int depth = 0;
    for (const AudioMixerGroup* g = this; g && depth < 64; g = g->parent.Get(), ++depth) gain *= AudioMixer::DecibelsToLinear(g->volume);
    return gain;
}

bool AudioMixerGroup::IsWithin(const AudioMixerGroup* ancestor) const {
    int depth = 0;
    for (const AudioMixerGroup* g = this; g && depth < 64; g = g->parent.Get(), ++depth)
        if (g == ancestor) return true;
    return false;
}

AudioMixer::AudioMixer(std::string name) {
    SetName(std::move(name));
    auto master = std::make_unique<AudioMixerGroup>();
    master->SetName("Master");
    master->_mixer = this;
    _groups.push_back(std::move(master));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
    auto group = std::make_unique<AudioMixerGroup>();
    group->SetName(name);
    group->parent = (parent && parent->_mixer == this) ? parent : master();
    group->_mixer = this;
    // The list owns groups through unique_ptr, so pointers handed out earlier stay valid when it
    // grows.
    _groups.push_back(std::move(group));
    return _groups.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> result;
    for (auto& g : _groups)
        if (subPath.empty() || g->Path().find(subPath) != std::string::npos) result.push_back(g.get());
    return result;
}

// Names are tried across all groups before any path, so a name used twice finds the group created
// first; the other needs its full path.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    for (auto& g : _groups)
        if (g->GetName() == nameOrPath) return g.get();
    for (auto& g : _groups)
        if (g->Path() == nameOrPath) return g.get();
    return nullptr;
}

AudioMixer::ExposedParameter* AudioMixer::FindParameter(std::string_view name) {
    for (auto& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::ExposeParameter(const std::string& parameterName, const std::string& groupName) {
    AudioMixerGroup* group = FindGroup(groupName);
    if (!group || parameterName.empty() || FindParameter(parameterName)) return false;
    // The current volume becomes the default that ClearFloat restores, so set the group's volume
    // before exposing it.
    _parameters.push_back({parameterName, groupName, group->volume, false});
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    ExposedParameter* p = FindParameter(name);
    AudioMixerGroup* group = p ? FindGroup(p->group) : nullptr;
    if (!group) {
        Log::Warning("AudioMixer '" + GetName() + "': no exposed parameter '" + std::string(name) + "'");
        return false;
    }
    // Infinity and NaN both mean silence here, while a finite 35 is clamped to 20.
    if (!std::isfinite(value)) value = kMinDecibels;
    group->volume = std::clamp(value, kMinDecibels, kMaxDecibels);
    p->overridden = true;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (auto& p : _parameters)
        if (p.name == name)
            if (AudioMixerGroup* group = FindGroup(p.group)) {
                // Reads the group's live volume, so a change made directly on the group shows too.
                // On failure the caller's value is left untouched.
                value = group->volume;
                return true;
            }
    return false;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    ExposedParameter* p = FindParameter(name);
    AudioMixerGroup* group = p ? FindGroup(p->group) : nullptr;
    if (!group) return false;
    group->volume = p->defaultValue;
    p->overridden = false;
    return true;
}

float AudioMixer::DecibelsToLinear(float dB) {
    if (!(dB > kMinDecibels)) return 0.f; // also NaN
    return std::pow(10.f, std::min(dB, kMaxDecibels) / 20.f);
}

float AudioMixer::LinearToDecibels(float linear) {
    // 0.0001 is exactly -80 dB, and stopping there also keeps zero, negatives and NaN away from
    // the logarithm.
    if (!(linear > 0.0001f)) return kMinDecibels;
    return std::clamp(20.f * std::log10(linear), kMinDecibels, kMaxDecibels);
}

} // namespace engine
