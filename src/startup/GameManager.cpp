#include "startup/GameManager.h"

#include <charconv>

#include "core/content/ConfigLookup.h"

namespace qv {

engine::Event<>& GameManager::OnStartEvent() {
    static engine::Event<> event;
    return event;
}

GameManager* GameManager::Instance() {
    if (!HasInstance() && !engine::GameObject::Find("GameManager")) {
        engine::Log::Error("GameManager: read before the game scene's entry point exists; nothing is made in its place");
        return nullptr;
    }
    return GameEntryPointBase<GameManager>::Instance();
}

void GameManager::Initialize() {
    GameEntryPointBase<GameManager>::Initialize();
    _configsDictionary.clear();
    for (const auto& asset : _gameConfigs)
        if (asset) _configsDictionary[std::type_index(typeid(*asset))].push_back(asset);
    _gameSetupConfig.reset();
    if (const auto* list = ConfigsOf(std::type_index(typeid(CommonGameConfig))); list && !list->empty())
        _gameSetupConfig = std::static_pointer_cast<CommonGameConfig>(list->front());
    else
        engine::Log::Error("GameManager: the configuration list holds no CommonGameConfig");
    // Services that look their configuration up before they know of the entry point go
    // through the same registry.
    ConfigLookup::SetProvider([](std::type_index type, const std::string& key) -> std::shared_ptr<engine::ScriptableObject> {
        if (!HasInstance() || !Instance()) return nullptr;
        return Instance()->FindConfig(type, key);
    });
}

std::shared_ptr<engine::ScriptableObject> GameManager::FindConfig(std::type_index type, const std::string& key) const {
    const auto* list = ConfigsOf(type);
    if (!list || list->empty()) return nullptr;
    std::shared_ptr<engine::ScriptableObject> chosen = list->front();
    if (list->size() >= 2)
        for (const auto& asset : *list)
            if (asset && asset->GetName().find(key) != std::string::npos) {
                chosen = asset;
                break;
            }
    return chosen;
}

const std::vector<std::shared_ptr<engine::ScriptableObject>>* GameManager::ConfigsOf(std::type_index type) const {
    auto it = _configsDictionary.find(type);
    return it == _configsDictionary.end() ? nullptr : &it->second;
}

std::string GameManager::FullNameOf(const std::type_info& type) {
    if (const auto* info = engine::TypeRegistry::Get().Find(std::type_index(type))) return info->fullName;
    return engine::SimpleTypeName(type);
}

void GameManager::Start() {
    GameEntryPointBase<GameManager>::Start();
    OnStartEvent().Invoke();
    OnStartEvent().Clear();
    // After the hand-over the loading entry point runs the entities. Whether the instance exists
    // says nothing: any registry read before this frame (an Awake) makes it.
    if (_handedOver || IsLoadingStarted()) return;
    if (HasInstance() && Instance() && Instance() != this) return;
    // The game scene was opened without the loading scene: this object becomes the instance
    // and loads the game scene's entities itself.
    _isAutoLoad = true;
    CreateInitializeEntity();
    if (GameManager* instance = Instance()) instance->StartLoading();
}

void GameManager::FinishLoadEntities() {
    GameEntryPointBase<GameManager>::FinishLoadEntities();
    if (_isAutoLoad) OnGameFullLoadedEvent.Invoke();
}

void GameManager::AddMainSceneLoadingInfo(float time) {
    if (!_isLogAvailable) return;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, time);
    AddLoadingData("Main scene loaded for time:" + std::string(buffer, ec == std::errc() ? end : buffer));
}

} // namespace qv
