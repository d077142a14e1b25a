// Lets content reference sounds and mixers by resource path: "Audio/Click" loads
// Resources/Audio/Click.wav, "Audio/Sfx" loads Resources/Audio/Sfx.mixer. A mixer file is JSON:
//   {"groups": [{"name": "Additional", "parent": "Master"}],
//    "exposed": [{"name": "Master", "group": "Master"}]}
// The root group "Master" always exists; a group's parent defaults to it.

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace engine {
namespace {

// The bytes are only viewed, not kept: the clip holds its own decoded samples. AudioClip logs the
// exact cause of a failure, while the error given back here is a general one.
std::shared_ptr<Asset> LoadClip(const std::string& file, const std::string& bytes, std::string& error) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto clip = AudioClip::LoadWavFromMemory(std::span<const std::uint8_t>(data, bytes.size()), file);
    if (!clip) error = "not a readable WAV file";
    return clip;
}

// Builds the groups first and the exposed parameters second, because a parameter names a group
// that must exist by then. Both lists may be absent, which leaves a mixer with just its master
// group. The first faulty entry ends the load with null and an error giving its JSON path, so a
// half-built mixer is never returned.
std::shared_ptr<Asset> LoadMixer(const std::string&, const std::string& bytes, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "a mixer file must be a JSON object";
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>();
    if (auto groups = json.find("groups"); groups != json.end()) {
        if (!groups->is_array()) {
            error = "$.groups: expected a list";
            return nullptr;
        }
        for (std::size_t i = 0; i < groups->size(); ++i) {
            const nlohmann::json& group = (*groups)[i];
            const std::string where = "$.groups[" + std::to_string(i) + "]";
            if (!group.is_object() || !group.contains("name") || !group["name"].is_string()) {
                error = where + ": a group needs a \"name\"";
                return nullptr;
            }
            // A group without a parent entry hangs under the master group.
            AudioMixerGroup* parent = mixer->master();
            if (auto p = group.find("parent"); p != group.end()) {
                if (!p->is_string()) {
                    error = where + ".parent: expected a group name";
                    return nullptr;
                }
                // Cleared so that a name without a match is told apart from the default. Only
                // groups added so far are searched, so order matters: if "Steps" has the parent
                // "Sfx", then "Sfx" must stand earlier in the list. This also rules out cycles.
                // When several groups share the name, the last one is taken.
                parent = nullptr;
                for (const auto& existing : mixer->groups())
                    if (existing->GetName() == p->get<std::string>()) parent = existing.get();
                if (!parent) {
                    error = where + ".parent: no group named '" + p->get<std::string>() + "' before it";
                    return nullptr;
                }
            }
            mixer->AddGroup(group["name"].get<std::string>(), parent);
        }
    }
    if (auto exposed = json.find("exposed"); exposed != json.end()) {
        if (!exposed->is_array()) {
            error = "$.exposed: expected a list";
            return nullptr;
        }
        for (std::size_t i = 0; i < exposed->size(); ++i) {
            const nlohmann::json& parameter = (*exposed)[i];
            const std::string where = "$.exposed[" + std::to_string(i) + "]";
            // The object test must come first, since value() throws on other JSON types. A missing
            // key yields a null value, which fails the string test just as a number would.
            if (!parameter.is_object() || !parameter.value("name", nlohmann::json()).is_string() ||
                !parameter.value("group", nlohmann::json()).is_string()) {
                error = where + ": a parameter needs a \"name\" and a \"group\"";
                return nullptr;
            }
            if (!mixer->ExposeParameter(parameter["name"].get<std::string>(),
                                        parameter["group"].get<std::string>())) {
                error = where + ": no such group, or the name is taken";
                return nullptr;
            }
        }
    }
    return mixer;
}

// The constant exists for its initialiser, which registers both loaders during static
// initialisation, so nothing has to call into this code.
[[maybe_unused]] const bool registered = [] {
    Resources::RegisterFileLoader(".wav", LoadClip);
    Resources::RegisterFileLoader(".mixer", LoadMixer);
    return true;
}();

} // namespace
} // namespace engine
