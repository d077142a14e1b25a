#pragma once
// The state a JSON read or write carries: the file and JSON path for error messages, and
// how references are resolved (local ids of the same file, assets, objects outside a clone).

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// Turns an asset reference written in a file ({"guid": ...}, {"path": ...} or "Path/Name")
// into the loaded asset. The resource loader installs one; without it assets do not resolve.
using AssetResolver = std::function<std::shared_ptr<Object>(const nlohmann::json& reference, std::string& error)>;

class ReadContext {
public:
    explicit ReadContext(std::string file = "<memory>");

    const std::string& File() const { return _file; }
    // "$.objects[2].components[0].speed"
    std::string JsonPath() const;
    // Logs "<file>: <path>: <message>" at error level and counts it.
    void Error(const std::string& message);
    int ErrorCount() const { return _errors; }
    const std::string& FirstError() const { return _firstError; }

    // Scoped steps of the JSON path.
    class PathStep {
    public:
        PathStep(ReadContext& context, std::string step);
        ~PathStep();
        PathStep(const PathStep&) = delete;
        PathStep& operator=(const PathStep&) = delete;

    private:
        ReadContext& _context;
    };
    PathStep Key(const std::string& key) { return PathStep(*this, "." + key); }
    PathStep Index(std::size_t index) { return PathStep(*this, "[" + std::to_string(index) + "]"); }

    // Objects of the same file by local id.
    void AddLocal(long long id, Object* object) { _locals[id] = object; }
    Object* FindLocal(long long id) const;
    // Objects outside a cloned hierarchy, by slot (see WriteContext::External).
    void SetExternals(const std::vector<Object*>* objects, const std::vector<std::shared_ptr<Object>>* assets) {
        _externals = objects;
        _externalAssets = assets;
    }
    Object* FindExternal(long long slot) const;
    std::shared_ptr<Object> FindExternalAsset(long long slot) const;

    // Resolves an asset reference; the default resolver is the resource loader's.
    std::shared_ptr<Object> ResolveAsset(const nlohmann::json& reference, std::string& error) const;
    static void SetDefaultAssetResolver(AssetResolver resolver);

    bool ReportUnknownFields = true;
    // Off when the caller hands the first error on itself instead of logging every one.
    bool LogErrors = true;

private:
    std::string _file;
    std::vector<std::string> _path;
    int _errors = 0;
    std::string _firstError;
    std::unordered_map<long long, Object*> _locals;
    const std::vector<Object*>* _externals = nullptr;
    const std::vector<std::shared_ptr<Object>>* _externalAssets = nullptr;
};

class WriteContext {
public:
    WriteContext() = default;

    // Local ids of the objects being written into one file (or one clone).
    void AddLocal(const Object* object, long long id) { _locals[object] = id; }
    bool FindLocal(const Object* object, long long& id) const;

    // When cloning, references to objects outside the clone are kept as they are: they go
    // into a table and the reader takes them back from it. Off for files.
    bool KeepExternals = false;
    long long External(Object* object);
    long long ExternalAsset(std::shared_ptr<Object> asset);
    const std::vector<Object*>& Externals() const { return _externals; }
    const std::vector<std::shared_ptr<Object>>& ExternalAssets() const { return _externalAssets; }

    // How an asset (an engine object owned by the resource loader) is written: {"path": ...}
    // or null when the object is no asset. The resource loader installs it.
    nlohmann::json AssetReference(const Object* object) const;
    static void SetDefaultAssetWriter(std::function<nlohmann::json(const Object*)> writer);

private:
    std::unordered_map<const Object*, long long> _locals;
    std::vector<Object*> _externals;
    std::vector<std::shared_ptr<Object>> _externalAssets;
};

// A direct copy of objects (a template instantiation): which original became which copy, so a
// reference to an object inside the copied hierarchy lands on its copy and any other stays.
class CopyContext {
public:
    CopyContext();
    ~CopyContext();
    // Forgets every pair (the storage stays for the next copy).
    void Clear();
    void Add(const Object* original, Object* copy);
    // The copy of `original`, or `original` itself when it lies outside what was copied.
    Object* Map(Object* original) const;
    // A field without a direct copy goes through JSON with these, remapped the same way.
    WriteContext& FallbackWrite();
    ReadContext& FallbackRead();

private:
    void Sort() const;
    mutable std::vector<std::pair<const Object*, Object*>> _map;
    mutable bool _sorted = true;
    std::unique_ptr<WriteContext> _write;
    std::unique_ptr<ReadContext> _read;
};

} // namespace engine
