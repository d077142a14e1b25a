/*
 * Carries the game from the loading scene to the running game scene. Awake picks one loading
 * container and initialises it, and Start launches a routine that runs the container's steps in
 * order. StartLoading, StartLoadGame and LaunchGame are the stages: this object's own entities,
 * then the additive load of the game scene and its GameManager's entities, then the unloading of
 * the loading scene. They share one progress value, and each loading stage adds its part to what
 * the stage before has reached, so their order matters.
 */
#include "startup/loading/LoadingGameEntryPoint.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Instantiate.h"
#include "platform/assets/SceneLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Scene.h"
#include "platform/engine/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "startup/GameManager.h"
#include "ui/screens/CanvasVisualBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv::GameLoading {

void LoadingGameEntryPoint::Awake() {
    GameEntryPointBase<LoadingGameEntryPoint>::Awake();
    // This object becomes the instance: it survives the scene switch and joins its entities.
    if (!HasInstance()) {
        CreateInitializeEntity();
    } else if (Instance() != this) {
        engine::Log::Error(std::string(Tag) + "a second LoadingGameEntryPoint is ignored");
        return;
    }
    _loadingTimeStart = engine::Time::realtimeSinceStartup();
    if (_loadingContainers.empty()) {
        engine::Log::Error(std::string(Tag) + "LoadingGameEntryPoint lists no loading container; nothing is loaded");
        return;
    }
    // The last container is the fallback and is used even when it is not verified. With A
    // unverified, B verified and C last, B is taken; if B is not verified either, C is.
    _currentLoadingContainer = _loadingContainers.back();
    for (const auto& container : _loadingContainers)
        if (container && container->IsVerified()) {
            _currentLoadingContainer = container;
            break;
        }
    if (!_currentLoadingContainer) {
        engine::Log::Error(std::string(Tag) + "the chosen loading container is empty; nothing is loaded");
        return;
    }
    _currentLoadingContainer->Initialize(this);
}

void LoadingGameEntryPoint::Start() {
    GameEntryPointBase<LoadingGameEntryPoint>::Start();
    // Start also runs after Awake has given up, so a second entry point or one without a container
    // is stopped here.
    if (Instance() != this || !_currentLoadingContainer) return;
    // Remembered now because LoadGame later makes the game scene the active one; this is the scene
    // LaunchGameRoutine unloads.
    _currentScene = engine::Engine::Get().Scenes().GetActiveScene();
    // Reset before the weight is worked out, since RecalculateProgressWeight measures from the
    // current progress.
    SetCurrentGameLoadProgress(0);
    RecalculateProgressWeight(LoadingWeight, _initializeSceneProgress);
    _sequence = StartRoutine(RunLoadingSequence());
}

void LoadingGameEntryPoint::SetCurrentGameLoadProgress(float value) {
    _currentGameLoadProgress = value;
    OnGameLoading.Invoke(value);
}

void LoadingGameEntryPoint::AddProgress(float amount) { SetCurrentGameLoadProgress(_currentGameLoadProgress + amount); }

void LoadingGameEntryPoint::RecalculateProgressWeight(float weight, float endValue) {
    // Entities that weigh nothing earn nothing; a zero total must not become a division by zero.
    const float perWeight = (endValue - _currentGameLoadProgress) / weight;
    _progressPerWeight = (weight > 0 && std::isfinite(perWeight)) ? perWeight : 0.f;
}

void LoadingGameEntryPoint::StartLoading() {
    // Adds the time since Awake to whatever the offset already holds. The start time is not moved
    // on, so a second call would count the same span again.
    LoadingTimeOffset += engine::Time::realtimeSinceStartup() - _loadingTimeStart;
    // Entities may finish after this object is gone; the handle turns such a late call into
    // nothing.
    engine::Ref<LoadingGameEntryPoint> self(this);
    GameEntryPointBase<LoadingGameEntryPoint>::StartLoading([self](GameInitializeEntityBase* entity) {
        if (self) self->EntityFinishLoading(entity);
    });
}

void LoadingGameEntryPoint::EntityFinishLoading(GameInitializeEntityBase* entity) {
    if (!entity) return;
    AddProgress(_progressPerWeight * entity->Weight());
}

void LoadingGameEntryPoint::StartLoadGame(std::function<void()> loadCallback) { StartRoutine(LoadGame(std::move(loadCallback))); }

void LoadingGameEntryPoint::LaunchGame(std::function<void()> callback) { StartRoutine(LaunchGameRoutine(std::move(callback))); }

CanvasVisualBase* LoadingGameEntryPoint::CreateScreen(ResourceAssetLink& screenAsset,
                                                      std::shared_ptr<ScreenBaseShowInfo> showInfo) {
    auto* screenTemplate = screenAsset.GetLoadedAssetAs<CanvasVisualBase>();
    if (!screenTemplate) {
        engine::Log::Error(std::string(Tag) + "the screen asset " + screenAsset.AssetGuid + " holds no screen");
        return nullptr;
    }
    engine::Transform* parent = _canvas ? _canvas->transform() : nullptr;
    CanvasVisualBase* screen = engine::Instantiate(screenTemplate, parent);
    if (!screen) return nullptr;
    // Create, Initialize and Show run the screen's own code, which may destroy it, so the handle
    // is asked again before each further use. The caller gets null if the screen did not survive.
    engine::Ref<CanvasVisualBase> alive(screen);
    screen->Create();
    if (alive) alive->Initialize(std::move(showInfo));
    if (alive) alive->Show();
    return alive.Get();
}

void LoadingGameEntryPoint::Refresh() {
    for (const auto& container : _loadingContainers)
        if (container) container->Refresh();
}

engine::Routine LoadingGameEntryPoint::RunLoadingSequence() {
    // Copied: the container keeps its list, but a step must not be lost mid-run.
    const auto steps = _currentLoadingContainer->Steps();
    for (const auto& step : steps) {
        if (!step) continue;
        auto wait = step->ProcessStep();
        if (auto* routine = std::get_if<engine::RoutineHandle>(&wait)) {
            // Yields only for a routine still running. One that is already done, like an empty
            // wait, lets the next step run in the same frame.
            if (*routine && !routine->IsDone()) co_yield *routine;
        } else if (auto* condition = std::get_if<std::shared_ptr<engine::CustomYieldInstruction>>(&wait)) {
            if (*condition && (*condition)->KeepWaiting()) co_yield *condition;
        }
    }
}

engine::Routine LoadingGameEntryPoint::LoadGame(std::function<void()> loadCallback) {
    co_yield nullptr;
    float lastOperationProgress = 0;
    const float sceneStartTime = engine::Time::realtimeSinceStartup();
    // Subscribed before the load begins, so the handler is in place when the game scene's
    // GameManager starts.
    GameManager::OnStartEvent().Subscribe([] {
        if (GameManager* manager = GameManager::Instance()) manager->HandOverToLoadingEntryPoint();
    });
    auto operation = engine::SceneLoader::LoadSceneAsync(_nextSceneIndex, engine::LoadSceneMode::Additive);
    // This and the other early exits below leave loadCallback uncalled, so a step waiting for it
    // keeps waiting and the sequence stays where it is.
    if (!operation) {
        engine::Log::Error(std::string(Tag) + "the game scene " + std::to_string(_nextSceneIndex) +
                           " cannot be loaded: " + engine::SceneLoader::LastError());
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    while (!operation->isDone()) {
        const float progress = operation->progress();
        // Adds only the growth since the last pass. With a scene share of 0.5, going from 0.4 to
        // 0.6 adds 0.1.
        AddProgress(_sceneLoadingProgress * (progress - lastOperationProgress));
        lastOperationProgress = progress;
        if (progress >= 0.9f && !operation->allowSceneActivation()) operation->SetAllowSceneActivation(true);
        co_yield nullptr;
    }
    if (!operation->error().empty()) {
        engine::Log::Error(std::string(Tag) + "the game scene failed to load: " + operation->error());
        co_return;
    }
    if (_currentAudioListener) _currentAudioListener->SetEnabled(false);
    // Pays out what the loop did not see. If the last reading was 0.9 and the share is 0.5, this
    // adds the missing 0.05, so the scene earns its full share.
    AddProgress(_sceneLoadingProgress * (1.f - std::clamp(lastOperationProgress, 0.f, 1.f)));
    auto& scenes = engine::Engine::Get().Scenes();
    if (engine::Scene* gameScene = scenes.GetSceneByBuildIndex(_nextSceneIndex)) scenes.SetActiveScene(gameScene);
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error(std::string(Tag) + "the game scene has no GameManager; loading stops here");
        co_return;
    }
    manager->AddMainSceneLoadingInfo(engine::Time::realtimeSinceStartup() - sceneStartTime);
    // Must come before StartLoading, or a load that finishes at once would raise the event with no
    // one listening.
    if (loadCallback) manager->OnLoadedEvent.Subscribe(std::move(loadCallback));
    // Whatever is left up to 1 goes to the game scene's entities: from 0.7 with a weight of 6,
    // each unit earns 0.05. The scene's share has to be added before this.
    RecalculateProgressWeight(manager->LoadingWeight, 1.f);
    engine::Ref<LoadingGameEntryPoint> self(this);
    manager->StartLoading([self](GameInitializeEntityBase* entity) {
        if (self) self->EntityFinishLoading(entity);
    });
    ScreensManager::Instance()->SetActiveEventSystem(false);
    // Tells that the scene stands, while its entities may still be loading; their end is reported
    // through OnLoadedEvent.
    OnSceneLoaded.Invoke();
}

engine::Routine LoadingGameEntryPoint::LaunchGameRoutine(std::function<void()> callback) {
    // The scene handle is only trusted while the scene manager still lists it.
    const auto loaded = engine::Engine::Get().Scenes().LoadedScenes();
    if (_currentScene && std::find(loaded.begin(), loaded.end(), _currentScene) == loaded.end()) _currentScene = nullptr;
    if (_currentScene) {
        auto operation = engine::SceneLoader::UnloadSceneAsync(_currentScene);
        while (operation && !operation->isDone()) co_yield nullptr;
        // Cleared so that a further launch does not unload the scene again.
        _currentScene = nullptr;
    }
    if (ScreensManager* screens = ScreensManager::Instance()) screens->SetActiveEventSystem(true);
    if (GameManager* manager = GameManager::Instance()) manager->GameFinishInitialize();
    // Called last, so whoever waits for the launch goes on only after the old scene is unloaded
    // and GameFinishInitialize has run.
    if (callback) callback();
}

} // namespace qv::GameLoading
