#include "platform/reflect/SerializeContext.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace engine {

namespace {
AssetResolver& DefaultResolver() {
    static AssetResolver resolver;
    return resolver;
}
std::function<nlohmann::json(const Object*)>& DefaultWriter() {
    static std::function<nlohmann::json(const Object*)> writer;
    return writer;
}
} // namespace

ReadContext::ReadContext(std::string file) : _file(std::move(file)) {}

std::string ReadContext::JsonPath() const {
    std::string path = "$";
    for (auto& step : _path) path += step;
    return path;
}

void ReadContext::Error(const std::string& message) {
    const std::string text = _file + ": " + JsonPath() + ": " + message;
    if (_errors == 0) _firstError = text;
    ++_errors;
    if (LogErrors) Log::Error(text);
}

ReadContext::PathStep::PathStep(ReadContext& context, std::string step) : _context(context) {
    _context._path.push_back(std::move(step));
}
ReadContext::PathStep::~PathStep() { _context._path.pop_back(); }

Object* ReadContext::FindLocal(long long id) const {
    auto it = _locals.find(id);
    return it == _locals.end() ? nullptr : it->second;
}

Object* ReadContext::FindExternal(long long slot) const {
    if (!_externals || slot < 0 || slot >= static_cast<long long>(_externals->size())) return nullptr;
    Object* object = (*_externals)[slot];
    return object && object->IsAlive() ? object : nullptr;
}

std::shared_ptr<Object> ReadContext::FindExternalAsset(long long slot) const {
    if (!_externalAssets || slot < 0 || slot >= static_cast<long long>(_externalAssets->size())) return nullptr;
    return (*_externalAssets)[slot];
}

std::shared_ptr<Object> ReadContext::ResolveAsset(const nlohmann::json& reference, std::string& error) const {
    if (!DefaultResolver()) {
        error = "asset references cannot be resolved without a resource loader";
        return nullptr;
    }
    return DefaultResolver()(reference, error);
}

void ReadContext::SetDefaultAssetResolver(AssetResolver resolver) { DefaultResolver() = std::move(resolver); }

bool WriteContext::FindLocal(const Object* object, long long& id) const {
    auto it = _locals.find(object);
    if (it == _locals.end()) return false;
    id = it->second;
    return true;
}

long long WriteContext::External(Object* object) {
    for (std::size_t i = 0; i < _externals.size(); ++i)
        if (_externals[i] == object) return static_cast<long long>(i);
    _externals.push_back(object);
    return static_cast<long long>(_externals.size() - 1);
}

long long WriteContext::ExternalAsset(std::shared_ptr<Object> asset) {
    for (std::size_t i = 0; i < _externalAssets.size(); ++i)
        if (_externalAssets[i] == asset) return static_cast<long long>(i);
    _externalAssets.push_back(std::move(asset));
    return static_cast<long long>(_externalAssets.size() - 1);
}

nlohmann::json WriteContext::AssetReference(const Object* object) const {
    if (!object || !DefaultWriter()) return nullptr;
    return DefaultWriter()(object);
}

void WriteContext::SetDefaultAssetWriter(std::function<nlohmann::json(const Object*)> writer) {
    DefaultWriter() = std::move(writer);
}

} // namespace engine
