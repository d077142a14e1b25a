#pragma once
// A start-up step held as a configuration asset: it waits for its prerequisites, does its job
// (Load), and signals once that it has finished. The signal releases the entities waiting on it
// and tells the entry point.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Task.h"

namespace qv::GameLoading {

class GameInitializeEntityBase : public engine::ScriptableObject {
public:
    GameInitializeEntityBase();
    ~GameInitializeEntityBase() override;

    // Raised once, when the entity has finished; its subscribers are dropped right after.
    engine::Event<GameInitializeEntityBase*> OnLoaded;

    float Weight() const { return _weight; }
    float LoadingTime() const { return _loadingTime; }
    bool IsFinished() const { return _entityTask.IsCompleted(); }
    // Whether TryLoad has run: the entity waits for its prerequisites, works or has finished.
    bool IsStarted() const { return _started; }
    const engine::Task<void>& DoneSignal() const { return _entityTask; }
    const std::vector<std::shared_ptr<GameInitializeEntityBase>>& AwaitEntities() const { return _awaitEntities; }

    // "{info}.\tWeight:{weight}. Time: {seconds with five decimals}", never locale-dependent.
    virtual std::string ToString() const;
    virtual std::string LoadingInfo() const { return _name; }
    // The entity's job. Every kind ends by awaiting the base Load, which finishes the entity.
    virtual engine::Task<void> Load();

    // Starts the entity and returns at once; an entity already started is not started again.
    void TryLoad();
    void FinishLoading();
    void StartLoading();

    // Editor fields.
    float _weight = 1.f;
    std::string _name;
    std::vector<std::shared_ptr<GameInitializeEntityBase>> _awaitEntities;

protected:
    float _startLoadingTime = 0;
    float _loadingTime = 0;

private:
    engine::Task<void> TryLoadAsync();
    engine::Task<void> _entityTask;
    engine::Task<void> _running;
    bool _started = false;
};

} // namespace qv::GameLoading
