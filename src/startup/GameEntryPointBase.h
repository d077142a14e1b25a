#pragma once
// Base of both entry points: joins the entities of its settings assets, starts them all in one
// frame, counts them down, reports each finished one and raises OnLoadedEvent once.

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/DelayManager.h"
#include "core/singletons/Singleton.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/runtime/Time.h"
#include "startup/GameInitializeSettings.h"
#include "startup/InitializeEntityChecks.h"

namespace qv::GameLoading {

template <typename T> class GameEntryPointBase : public SingletonComponent<T> {
public:
    static constexpr const char* Tag = "GameLoading: ";
    // How long the entry point waits before it reports the entities still unfinished.
    static constexpr float StallReportSeconds = 60.f;

    engine::Event<> OnLoadedEvent;

    void Initialize() override {
        SingletonComponent<T>::Initialize();
        _initializeEntities.clear();
        for (const auto& settings : _initializeSettings)
            if (settings)
                for (const auto& entity : settings->InitializeEntities) _initializeEntities.push_back(entity);
        LoadingWeight = 0;
        for (const auto& entity : UniqueEntities(false)) LoadingWeight += entity->Weight();
    }

    void StartLoading(std::function<void(GameInitializeEntityBase*)> finishInitialize = nullptr) {
        _finishInitializeEntityCallback = std::move(finishInitialize);
        _loadingStarted = true;
        // An empty entry or an entity listed twice would be counted but never (or only once)
        // finish, and loading would wait for ever: each is reported and counted once.
        _loadingEntities = UniqueEntities(true);
        _awaitEntites = static_cast<int>(_loadingEntities.size());
        _startLoadingTime = engine::Time::realtimeSinceStartup();
        InitializeEntityChecks::ReportCycles(_loadingEntities);
        if (_loadingEntities.empty())
            engine::Log::Warning(std::string(Tag) + this->GetName() + " lists no initialize entity; it will never report loaded");
        _countedEntities.clear();
        InitializeEntityChecks::ReportUnlistedPrerequisites(this->GetName(), _loadingEntities);
        ScheduleStallReport();
        // Copy: an entity's callbacks may run inside TryLoad.
        const auto entities = _loadingEntities;
        engine::Ref<engine::Behaviour> self(this);
        for (const auto& entity : entities) {
            if (!self) return;
            // An entity the other entry point listed too may have finished already: it is not
            // run again, and it counts for this list at once (its finish signal is raised once).
            if (entity->IsFinished()) {
                EntityOnLoaded(entity.get());
                continue;
            }
            entity->OnLoaded.Subscribe([this, self](GameInitializeEntityBase* e) {
                if (self) EntityOnLoaded(e);
            });
            // Already under way for the other list: its finish reaches both.
            if (!entity->IsStarted()) entity->TryLoad();
        }
    }

    virtual void FinishLoadEntities() {
        OnLoadedEvent.Invoke();
        OnLoadedEvent.Clear();
    }

    void AddLoadingData(const std::string& data, int index = -1) {
        if (index < 0)
            _loadingData += data + "\n";
        else
            _loadingData.insert(std::min<std::size_t>(static_cast<std::size_t>(index), _loadingData.size()), data);
    }

    template <typename E> bool HasInitializeEntity(const std::string& key) const {
        for (const auto& settings : _initializeSettings)
            if (settings)
                for (const auto& entity : settings->InitializeEntities)
                    if (auto* e = dynamic_cast<E*>(entity.get()); e && e->LoadingInfo().find(key) != std::string::npos)
                        return true;
        return false;
    }

    const std::vector<std::shared_ptr<GameInitializeSettings>>& InitializeSettings() const { return _initializeSettings; }
    const std::vector<std::shared_ptr<GameInitializeEntityBase>>& InitializeEntities() const { return _initializeEntities; }
    const std::string& LoadingData() const { return _loadingData; }
    int AwaitEntities() const { return _awaitEntites; }
    bool IsLoadingStarted() const { return _loadingStarted; }

    float LoadingWeight = 0;
    float LoadingTimeOffset = 0;

    // Editor fields.
    bool _isLogAvailable = false;
    std::vector<std::shared_ptr<GameInitializeSettings>> _initializeSettings;

protected:
    void EntityOnLoaded(GameInitializeEntityBase* entity) {
        // Each listed entity counts once for this list.
        if (!entity || std::find(_countedEntities.begin(), _countedEntities.end(), entity) != _countedEntities.end() ||
            std::none_of(_loadingEntities.begin(), _loadingEntities.end(), [entity](const auto& e) { return e.get() == entity; }))
            return;
        _countedEntities.push_back(entity);
        if (_finishInitializeEntityCallback) _finishInitializeEntityCallback(entity);
        --_awaitEntites;
        if (_isLogAvailable) AddLoadingData(entity->ToString());
        if (_awaitEntites > 0) return;
        if (_isLogAvailable) {
            char seconds[64];
            const float total = engine::Time::realtimeSinceStartup() - _startLoadingTime + LoadingTimeOffset;
            auto [end, ec] = std::to_chars(seconds, seconds + sizeof seconds, total);
            AddLoadingData("Game Loaded. Time:" + std::string(seconds, ec == std::errc() ? end : seconds) + "\n", 0);
            engine::Log::Info(std::string(Tag) + _loadingData);
        }
        FinishLoadEntities();
    }

    std::vector<std::shared_ptr<GameInitializeEntityBase>> _initializeEntities;
    // The entities actually loaded: each listed one once, empty entries left out.
    std::vector<std::shared_ptr<GameInitializeEntityBase>> _loadingEntities;
    // The entities this list has counted as finished.
    std::vector<const GameInitializeEntityBase*> _countedEntities;
    int _awaitEntites = 0;
    bool _loadingStarted = false;
    float _startLoadingTime = 0;
    std::function<void(GameInitializeEntityBase*)> _finishInitializeEntityCallback;
    std::string _loadingData;

private:
    std::vector<std::shared_ptr<GameInitializeEntityBase>> UniqueEntities(bool report) const {
        std::vector<std::shared_ptr<GameInitializeEntityBase>> unique;
        for (const auto& entity : _initializeEntities) {
            if (!entity) {
                if (report)
                    engine::Log::Error(std::string(Tag) + "an empty initialize entity is listed on " + this->GetName() +
                                       "; it is left out");
                continue;
            }
            if (std::find(unique.begin(), unique.end(), entity) != unique.end()) {
                if (report)
                    engine::Log::Error(std::string(Tag) + "initialize entity " +
                                       (entity->GetName().empty() ? entity->TypeName() : entity->GetName()) +
                                       " is listed more than once on " + this->GetName() + "; it is loaded once");
                continue;
            }
            unique.push_back(entity);
        }
        return unique;
    }

    void ScheduleStallReport() {
        engine::Ref<engine::Behaviour> self(this);
        DelayManager::Instance()->ExecuteInTimeUnscaled(StallReportSeconds, [this, self] {
            if (!self || _awaitEntites <= 0) return;
            // What this list still waits for, also an entity that finished without being counted.
            std::vector<std::shared_ptr<GameInitializeEntityBase>> waiting;
            for (const auto& entity : _loadingEntities)
                if (std::find(_countedEntities.begin(), _countedEntities.end(), entity.get()) == _countedEntities.end())
                    waiting.push_back(entity);
            InitializeEntityChecks::ReportUnfinished(this->GetName(), waiting, StallReportSeconds);
        });
    }
};

} // namespace qv::GameLoading
