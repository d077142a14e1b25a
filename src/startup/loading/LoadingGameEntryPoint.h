/*
 * Declares the object that the loading steps work through. A step reaches it by way of its
 * container, starts a stage of the loading on it and, where the stage takes time, hands over a
 * callback that releases the step's wait. The screen steps also run their coroutines on it and
 * build their screens through it. The loading screen is given the same object as an
 * ILoadingGameController, so it can follow the progress and scene events without knowing this
 * class.
 */
#pragma once
// The loading scene's entry point: picks a loading container, runs its steps one after
// another and reports one weighted progress value from 0 to 1 until the game scene runs.

#include <memory>
#include <vector>

#include "platform/engine/runtime/Event.h"
#include "platform/tasks/Routine.h"
#include "core/content/ResourceAssetLink.h"
#include "startup/GameEntryPointBase.h"
#include "startup/loading/CommonLoadingContainer.h"
#include "ui/screens/CommonGameLoadingScreen.h"

namespace engine {
class AudioListener;
class Canvas;
class GameObject;
class Scene;
} // namespace engine

namespace qv {
class CanvasVisualBase;
class ScreenBaseShowInfo;
} // namespace qv

namespace qv::GameLoading {

class LoadingGameEntryPoint : public GameEntryPointBase<LoadingGameEntryPoint>, public ILoadingGameController {
public:
    engine::Event<float> OnGameLoading;
    engine::Event<> OnSceneLoaded;

    void Awake() override;
    void Start() override;

    void StartLoading();
    void EntityFinishLoading(GameInitializeEntityBase* entity);
    void RecalculateProgressWeight(float weight, float endValue);
    void StartLoadGame(std::function<void()> loadCallback);
    void LaunchGame(std::function<void()> callback);
    // Instantiates the asset's screen under the canvas and creates, initialises and shows it.
    CanvasVisualBase* CreateScreen(ResourceAssetLink& screenAsset, std::shared_ptr<ScreenBaseShowInfo> showInfo);
    void Refresh();

    float CurrentGameLoadProgress() const { return _currentGameLoadProgress; }
    void SetCurrentGameLoadProgress(float value);
    engine::AudioListener* CurrentAudioListener() const { return _currentAudioListener.Get(); }
    // A borrowed pointer that is null while no container has been chosen; the shared pointers in
    // this class keep the container alive.
    CommonLoadingContainer* CurrentLoadingContainer() const { return _currentLoadingContainer.get(); }
    float ProgressPerWeight() const { return _progressPerWeight; }
    // False before the sequence has started too, because an empty handle fails the first test.
    bool IsSequenceDone() const { return _sequence && _sequence.IsDone(); }

    // Returns the public event itself, so subscribers through the interface and direct subscribers
    // share one list.
    engine::Event<float>& GameLoadingEvent() override { return OnGameLoading; }
    engine::Event<>& SceneLoadedEvent() override { return OnSceneLoaded; }
    engine::Object* ControllerObject() override { return this; }

    // Editor data.
    float _initializeSceneProgress = 0.1f;
    int _nextSceneIndex = 1;
    float _sceneLoadingProgress = 0.1f;
    std::vector<std::shared_ptr<CommonLoadingContainer>> _loadingContainers;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::AudioListener> _currentAudioListener;

private:
    engine::Routine RunLoadingSequence();
    engine::Routine LoadGame(std::function<void()> loadCallback);
    engine::Routine LaunchGameRoutine(std::function<void()> callback);
    void AddProgress(float amount);

    // Shares ownership with the list it was chosen from, so the running container outlives a
    // change to _loadingContainers.
    std::shared_ptr<CommonLoadingContainer> _currentLoadingContainer;
    float _currentGameLoadProgress = 0;
    engine::Scene* _currentScene = nullptr;
    float _progressPerWeight = 0;
    float _loadingTimeStart = 0;
    engine::RoutineHandle _sequence;
};

} // namespace qv::GameLoading
