/*
 * Holds the state that reading, writing and copying objects share: the path and errors of a read,
 * and the tables that turn object pointers into numbers and back. A writer gives out local ids and
 * external slots; a reader given the same ids and tables finds the objects again. CopyContext
 * keeps pairs of original and copy, and builds such a writer and reader over them once a field
 * needs JSON. The asset resolver and asset writer are shared by the whole process and stay empty
 * until installed.
 */
#include "platform/reflect/SerializeContext.h"

#include <algorithm>

#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Object.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a resolver can be installed even while other
// files' statics are still being initialized.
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

// The count rises even when LogErrors is off, because property reads compare it before and after
// to decide whether to run the setter.
void ReadContext::Error(const std::string& message) {
    const std::string text = _file + ": " + JsonPath() + ": " + message;
    if (_errors == 0) _firstError = text;
    ++_errors;
    if (LogErrors) Log::Error(text);
}

ReadContext::PathStep::PathStep(ReadContext& context, std::string step) : _context(context) {
    _context._path.push_back(std::move(step));
}
// Pops whatever step is last, so steps must end in reverse order of creation. Keep the step in a
// named variable: an unnamed one is popped at the end of its own statement.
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

// Asking again for a known object returns its old slot: A, B, A gives 0, 1, 0.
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

CopyContext::CopyContext() { _map.reserve(64); }
CopyContext::~CopyContext() = default;

void CopyContext::Clear() {
    _map.clear();
    _sorted = true;
    _write.reset();
    _read.reset();
}

// Duplicates are not filtered, so each original should be added once; with two pairs, either copy
// could be found.
void CopyContext::Add(const Object* original, Object* copy) {
    _map.emplace_back(original, copy);
    _sorted = false;
}

void CopyContext::Sort() const {
    std::sort(_map.begin(), _map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _sorted = true;
}

// Sorting waits for the first lookup after an Add, so a run of Adds costs one sort.
Object* CopyContext::Map(Object* original) const {
    if (!_sorted) Sort();
    auto it = std::lower_bound(_map.begin(), _map.end(), original,
                               [](const auto& entry, const Object* key) { return entry.first < key; });
    return it != _map.end() && it->first == original ? it->second : original;
}

// The reader keeps pointers to the writer's external tables, so slots added by later writes are
// visible to it and both must live equally long. Add all pairs first: the ids are given out once
// and stay until Clear.
WriteContext& CopyContext::FallbackWrite() {
    if (!_write) {
        _write = std::make_unique<WriteContext>();
        _write->KeepExternals = true;
        _read = std::make_unique<ReadContext>("copy");
        long long id = 1;
        for (const auto& [original, copy] : _map) {
            _write->AddLocal(original, id);
            _read->AddLocal(id++, copy);
        }
        _read->SetExternals(&_write->Externals(), &_write->ExternalAssets());
    }
    return *_write;
}

ReadContext& CopyContext::FallbackRead() {
    FallbackWrite();
    return *_read;
}

} // namespace engine
