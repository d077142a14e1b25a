#pragma once
// One level of the catalogue: its name (the key of its stored result), type and template.

#include <memory>
#include <string>

#include "core/content/ResourceAssetLink.h"
#include "platform/tasks/Task.h"

namespace qv {

class CommonLevel;

// Tutorial kinds of a level.
struct LevelTutorialTypes {
    static constexpr const char* None = "None";
    static constexpr const char* Default = "Default";
    static constexpr const char* EightInput = "EightInput";
    static constexpr const char* TapInput = "TapInput";
};

// Extension slot of a level's catalogue entry; the game puts nothing there.
class CommonLevelInfoImpl {
public:
    virtual ~CommonLevelInfoImpl() = default;
    virtual void Refresh(CommonLevel* asset) = 0;
};

class CommonLevelInfo {
public:
    // 1-based place of the level in the whole catalogue.
    int Number = 0;
    std::string Name;
    std::string Type;
    ResourceAssetLink LevelTemplateAsset;
    std::shared_ptr<CommonLevelInfoImpl> _levelInfoImpl;
    std::string _lastGuid;

    // The template's CommonLevel, loading the template now when needed; empty when it has none.
    CommonLevel* Load();
    // The same after an asynchronous load; a failed load fails the task.
    engine::Task<CommonLevel*> LoadAsync();
    void Dispose() { LevelTemplateAsset.Dispose(); }
    void Refresh(int number, bool isForce);

    template <typename T> T* GetInfoImpl() const { return dynamic_cast<T*>(_levelInfoImpl.get()); }
    template <typename T> bool TryGetImpl(T*& out) const {
        out = GetInfoImpl<T>();
        return out != nullptr;
    }
};

} // namespace qv
