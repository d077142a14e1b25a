// The animation components as content files write them. Controllers and timelines are not
// engine objects, so their files (*.controller.json, *.timeline.json under Resources/) load as a
// small asset that owns the parsed value; a field holding the value keeps that asset loaded.
#include <map>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/TypeBuilder.h"

namespace engine {
namespace {

// Wraps a parsed value in an Asset so that the loader can return it as an Object and references
// can resolve to it. The value itself need not derive from Object.
template <typename T> class LoadedContent : public Asset {
public:
    explicit LoadedContent(std::shared_ptr<T> v) : value(std::move(v)) {}
    std::shared_ptr<T> value;
};

// The loaded file of each value, so writing a field names its path again.
template <typename T> std::map<const T*, std::weak_ptr<LoadedContent<T>>>& LoadedFiles() {
    // One map per T, keyed by the value's address. The weak pointers let an asset be freed once no
    // field holds it; the map alone does not keep it loaded.
    static std::map<const T*, std::weak_ptr<LoadedContent<T>>> files;
    return files;
}

// Strips folders and the suffix: "doors/Gate.controller.json" with ".controller.json" gives
// "Gate". A name that is nothing but the suffix is kept whole, so the result does not become
// empty.
template <typename T> std::string FileNameOf(const std::string& file, const char* suffix) {
    // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, which takes the
    // whole string.
    std::string name = file.substr(file.find_last_of("/\\") + 1);
    const std::string tail = suffix;
    if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
        name.resize(name.size() - tail.size());
    return name;
}

// Parsed is separate from T because a parser may return a derived type: controllers parse to
// AnimatorController but are stored, and keyed in LoadedFiles, as RuntimeAnimatorController.
template <typename T, typename Parsed>
std::shared_ptr<Object> LoadContent(const std::string& file, const std::string& bytes, std::string& error,
                                    const char* suffix, Parsed (*parse)(const nlohmann::json&, std::string_view)) {
    // The false argument turns parse exceptions off; a syntax error gives a discarded value
    // instead, which the next test catches together with arrays and plain values.
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "expected a JSON object";
        return nullptr;
    }
    auto loaded = std::make_shared<LoadedContent<T>>(parse(json, FileNameOf<T>(file, suffix)));
    auto& files = LoadedFiles<T>();
    // Drops entries whose asset is gone. An address can be reused after a free, so a stale entry
    // could otherwise stand under the key of an unrelated value.
    std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
    files[loaded->value.get()] = loaded;
    return loaded;
}

// Has three outcomes: a valid reference sets the field, a null reference clears it, and a failed
// one reports an error and leaves the field as it was.
template <typename T> void ReadContent(const nlohmann::json& value, std::shared_ptr<T>& out, ReadContext& context,
                                       const char* what) {
    std::shared_ptr<Object> keep;
    // A null object can mean either an empty reference or a failed lookup; only a change in the
    // error count tells them apart.
    const int before = context.ErrorCount();
    Object* object = reflect_detail::ResolveObjectReference(value, context, keep);
    if (context.ErrorCount() != before) return;
    if (!object) {
        out.reset();
        return;
    }
    auto* loaded = dynamic_cast<LoadedContent<T>*>(object);
    // Without an owner in keep there is nothing to share ownership with, so such an object is
    // rejected even when its type fits.
    if (!loaded || !keep) {
        context.Error("the referenced " + object->TypeName() + " '" + object->GetName() + "' is not " + what);
        return;
    }
    // The aliasing constructor points at the value but shares ownership of the asset. This keeps
    // the LoadedFiles entry alive as long as the field, so WriteContent can find the file again.
    out = std::shared_ptr<T>(keep, loaded->value.get());
}

template <typename T> nlohmann::json WriteContent(const std::shared_ptr<T>& value, WriteContext& context) {
    if (!value) return nullptr;
    std::shared_ptr<LoadedContent<T>> loaded;
    // lock() gives null when the asset has been freed, which is then treated like a value that
    // never came from a file.
    if (auto it = LoadedFiles<T>().find(value.get()); it != LoadedFiles<T>().end()) loaded = it->second.lock();
    // A copy keeps a value built in code too: it travels in an asset of its own.
    if (context.KeepExternals)
        return {{"$externalAsset", context.ExternalAsset(loaded ? loaded : std::make_shared<LoadedContent<T>>(value))}};
    // In an ordinary write a value built in code has no file to name, so it is written as null.
    return loaded ? context.AssetReference(loaded.get()) : nlohmann::json(nullptr);
}

std::shared_ptr<AnimatorController> ParseController(const nlohmann::json& json, std::string_view name) {
    return AnimatorController::FromJson(json, name);
}
std::shared_ptr<TimelineAsset> ParseTimeline(const nlohmann::json& json, std::string_view name) {
    return TimelineAsset::FromJson(json, name);
}

// The initialiser runs during static initialisation for its side effect, so both loaders are
// registered without an explicit call. The suffix given to LoadContent must match the registered
// one, or asset names would keep their extension.
[[maybe_unused]] const bool registered = [] {
    Resources::RegisterFileLoader(".controller.json", [](const std::string& file, const std::string& bytes,
                                                         std::string& error) {
        return LoadContent<RuntimeAnimatorController>(file, bytes, error, ".controller.json", ParseController);
    });
    Resources::RegisterFileLoader(".timeline.json", [](const std::string& file, const std::string& bytes,
                                                       std::string& error) {
        return LoadContent<TimelineAsset>(file, bytes, error, ".timeline.json", ParseTimeline);
    });
    return true;
}();

} // namespace

void CustomCodec<std::shared_ptr<RuntimeAnimatorController>>::Read(const nlohmann::json& value,
                                                                   std::shared_ptr<RuntimeAnimatorController>& out,
                                                                   ReadContext& context) {
    // The text completes "is not ..." in the error message, so it carries its own article.
    ReadContent(value, out, context, "an animator controller (*.controller.json)");
}
nlohmann::json CustomCodec<std::shared_ptr<RuntimeAnimatorController>>::Write(
    const std::shared_ptr<RuntimeAnimatorController>& value, WriteContext& context) {
    return WriteContent(value, context);
}
void CustomCodec<std::shared_ptr<TimelineAsset>>::Read(const nlohmann::json& value, std::shared_ptr<TimelineAsset>& out,
                                                       ReadContext& context) {
    ReadContent(value, out, context, "a timeline (*.timeline.json)");
}
nlohmann::json CustomCodec<std::shared_ptr<TimelineAsset>>::Write(const std::shared_ptr<TimelineAsset>& value,
                                                                  WriteContext& context) {
    return WriteContent(value, context);
}

// These strings are the spelling used in content files; renaming one stops files that use the old
// spelling from matching.
QV_REFLECT_ENUM(AnimatorUpdateMode)
    .Value("Normal", AnimatorUpdateMode::Normal)
    .Value("UnscaledTime", AnimatorUpdateMode::UnscaledTime);
QV_REFLECT_ENUM(DirectorWrapMode)
    .Value("Hold", DirectorWrapMode::Hold)
    .Value("Loop", DirectorWrapMode::Loop)
    .Value("None", DirectorWrapMode::None);
QV_REFLECT_ENUM(DirectorUpdateMode)
    .Value("GameTime", DirectorUpdateMode::GameTime)
    .Value("UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime)
    .Value("Manual", DirectorUpdateMode::Manual);

// Lists the settings that are stored. Run-time state, such as the current state and the parameter
// values, is left out and is built again by Animator::Bind.
QV_REFLECT_TYPE(Animator, Behaviour)
    .Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
    .Field("speed", &Animator::speed)
    .Field("applyRootMotion", &Animator::applyRootMotion)
    .Field("updateMode", &Animator::updateMode)
    .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);

QV_REFLECT_TYPE(PlayableDirector, Behaviour)
    .Field("playableAsset", &PlayableDirector::playableAsset)
    .Field("playOnAwake", &PlayableDirector::playOnAwake)
    .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
    .Field("timeUpdateMode", &PlayableDirector::timeUpdateMode)
    .Field("initialTime", &PlayableDirector::initialTime);

} // namespace engine
