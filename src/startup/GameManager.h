#pragma once
// The game scene's entry point: runs the game scene's initialize entities and is, for the
// whole process, the registry of configuration assets (GetConfig<T>).

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "startup/CommonGameConfig.h"
#include "startup/GameEntryPointBase.h"

namespace qv {

class GameManager : public GameLoading::GameEntryPointBase<GameManager> {
public:
    static constexpr const char* EmptyKey = "";

    // Raised once by the first GameManager to reach its first frame, then cleared.
    static engine::Event<>& OnStartEvent();
    engine::Event<> OnGameFullLoadedEvent;

    // The game scene's entry point. Read before the game scene's GameManager exists, this is
    // an error and gives nothing: an empty registry made in its place would keep the game
    // scene from ever taking over.
    static GameManager* Instance();

    void Initialize() override;
    void Start() override;
    void FinishLoadEntities() override;

    // The configuration asset of exactly class T; with several, the first whose name contains
    // the key (the first of all when none does).
    template <typename T> static std::shared_ptr<T> GetConfig(const std::string& key = EmptyKey) {
        GameManager* self = Instance();
        auto found = self ? self->FindConfig(std::type_index(typeid(T)), key) : nullptr;
        if (!found) {
            engine::Log::Error("Config not found " + FullNameOf(typeid(T)));
            return nullptr;
        }
        return std::static_pointer_cast<T>(found);
    }
    // The same lookup without the error (null when there is no asset of that class).
    std::shared_ptr<engine::ScriptableObject> FindConfig(std::type_index type, const std::string& key) const;
    template <typename T> static bool GetConfig(std::shared_ptr<T>& config, const std::string& key = EmptyKey) {
        config = GetConfig<T>(key);
        return config != nullptr;
    }

    // Called by the loading entry point before this manager's first frame: it runs the game
    // scene's entities itself. Without it the manager loads them on its own.
    void HandOverToLoadingEntryPoint() { _handedOver = true; }

    void AddMainSceneLoadingInfo(float time);
    void GameFinishInitialize() {
        _isFullLoaded = true;
        OnGameFullLoadedEvent.Invoke();
    }
    // True once the start-up has handed the game over (OnGameFullLoadedEvent was raised).
    bool IsFullLoaded() const { return _isFullLoaded; }

    const std::vector<std::shared_ptr<engine::ScriptableObject>>& GameConfigs() const { return _gameConfigs; }
    const std::shared_ptr<CommonGameConfig>& GameSetupConfig() const { return _gameSetupConfig; }
    bool IsAutoLoad() const { return _isAutoLoad; }

    // Editor field.
    std::vector<std::shared_ptr<engine::ScriptableObject>> _gameConfigs;

private:
    const std::vector<std::shared_ptr<engine::ScriptableObject>>* ConfigsOf(std::type_index type) const;
    static std::string FullNameOf(const std::type_info& type);

    std::map<std::type_index, std::vector<std::shared_ptr<engine::ScriptableObject>>> _configsDictionary;
    std::shared_ptr<CommonGameConfig> _gameSetupConfig;
    bool _isAutoLoad = false;
    bool _handedOver = false;
    bool _isFullLoaded = false;
};

} // namespace qv
