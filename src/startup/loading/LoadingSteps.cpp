// The container and the step kinds of the loading sequence.
#include <cmath>
#include <limits>

#include "platform/engine/basics/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/assets/Sprite.h"
#include "core/singletons/WaitAll.h"
#include "startup/loading/CommonLoadingContainer.h"
#include "startup/loading/LoadScreenLoadingStep.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "startup/loading/SplashScreenLoadingStep.h"
#include "ui/screens/CanvasVisualBase.h"
#include "ui/screens/CommonGameLoadingScreen.h"
#include "ui/screens/CommonGameSplashScreen.h"

namespace qv::GameLoading {

// --- container ---

void CommonLoadingContainer::InitializeImpl() {
    // Empty slots in the list are skipped. The screen steps begin their asset loads during this
    // pass, so those loads overlap instead of each waiting for its step's turn.
    for (const auto& step : _steps)
        if (step) step->Initialize(this);
}

// The type of the local pointer tells TryGetStep which kind of step to look for. A container
// without a loading screen step is left as it is.
void CommonLoadingContainer::TryHideLoadingScreen() {
    LoadScreenLoadingStep* step = nullptr;
    if (TryGetStep(step)) step->HideScreen();
}

void CommonLoadingContainer::Refresh() {
    for (const auto& step : _steps)
        if (step) step->Refresh();
}

// --- step bases ---

LoadingGameEntryPoint* CommonLoadingStepImpl::EntryPoint() const { return Main ? Main->LoadingManager() : nullptr; }

// The work starts on the first call only; later calls return the same waiter. The callback holds
// its own share of the waiter, so it stays valid even if it outlives the step. It may also run
// before ProcessStepImpl returns, in which case the caller receives a waiter that is already
// complete.
CommonLoadingStepImpl::StepWait WaitCommonLoadingStepImpl::ProcessStep() {
    if (!_started) {
        _started = true;
        auto waiter = _waiter;
        ProcessStepImpl([waiter] { waiter->Complete(); });
    }
    return std::shared_ptr<engine::CustomYieldInstruction>(_waiter);
}

void MainLoadingStep::ProcessStepImpl(std::function<void()> callback) {
    LoadingGameEntryPoint* entry = EntryPoint();
    if (!entry) return;
    // Subscribing comes before StartLoading so that a load finishing inside that call still
    // releases the step.
    entry->OnLoadedEvent.Subscribe(std::move(callback));
    entry->StartLoading();
}

void LoadGameLoadingStep::ProcessStepImpl(std::function<void()> callback) {
    if (LoadingGameEntryPoint* entry = EntryPoint()) entry->StartLoadGame(std::move(callback));
}

void LaunchGameLoadingStep::ProcessStepImpl(std::function<void()> callback) {
    if (LoadingGameEntryPoint* entry = EntryPoint()) entry->LaunchGame(std::move(callback));
}

// Returns an empty wait, so the sequence is given nothing to wait for while the screen hides.
CommonLoadingStepImpl::StepWait HideLoadScreenLoadingStep::ProcessStep() {
    if (Main) Main->TryHideLoadingScreen();
    return {};
}

// --- splash ---

void SplashScreenLoadingStep::InitializeImpl() { _loadingWaiter = _splashAsset.LoadAsyncRoutine(); }

// The coroutine runs on the entry point, and the handle returned here is what the sequence waits
// on.
CommonLoadingStepImpl::StepWait SplashScreenLoadingStep::ProcessStep() {
    LoadingGameEntryPoint* entry = EntryPoint();
    if (!entry) return {};
    return entry->StartRoutine(ProcessRoutine());
}

// Runs in three stages: wait for the asset, create the screen, then wait until the screen reports
// through SplashCallback.
engine::Routine SplashScreenLoadingStep::ProcessRoutine() {
    if (_loadingWaiter)
        co_yield std::shared_ptr<engine::CustomYieldInstruction>(_loadingWaiter);
    else
        co_yield nullptr;
    // Shared with the callback and made before the screen, since the screen may report completion
    // while it is still being created. Both IsCompleted tests below cover that case.
    auto waiter = std::make_shared<WaitForComplete>();
    auto info = std::make_shared<CommonGameSplashScreenShowInfo>();
    info->SplashCallback = [waiter] { waiter->Complete(); };
    info->ShouldShowWithAnimation = true;
    LoadingGameEntryPoint* entry = EntryPoint();
    _splashScreen = entry ? entry->CreateScreen(_splashAsset, info) : nullptr;
    // Without a splash screen nothing would ever release the sequence.
    if (!_splashScreen && !waiter->IsCompleted()) {
        engine::Log::Error("GameLoading: the splash screen cannot be created; loading goes on without it");
        co_return;
    }
    if (!waiter->IsCompleted()) co_yield std::shared_ptr<engine::CustomYieldInstruction>(waiter);
}

// --- loading screen ---

int LoadScreenLoadingStep::ChooseSprite(const std::vector<LoadingSpriteData>& entries, float screenRatio) {
    // Returns the index of the entry whose ratio is nearest to the screen's, or -1 for an empty
    // list. With entries 1.33 and 2.17 and a screen ratio of 1.78 the distances are 0.45 and 0.39,
    // so index 1 is chosen. The comparison is strict, so the earlier of two equally near entries
    // wins.
    int chosen = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const float d = std::fabs(entries[i].AspectRatio - screenRatio);
        if (best > d) {
            chosen = i;
            best = d;
        }
    }
    return chosen;
}

void LoadScreenLoadingStep::InitializeImpl() {
    // Waiters from an earlier initialisation are dropped so that they cannot hold up this one.
    _loadingWaiters->clear();
    if (auto w = _loadingScreenAsset.LoadAsyncRoutine()) _loadingWaiters->push_back(w);
    const int width = engine::Screen::width();
    // Height over width, so a 1080 by 1920 portrait screen gives about 1.78, and AspectRatio must
    // be entered the same way round. A width of zero gives 0 instead of a division by zero.
    const float ratio = width > 0 ? static_cast<float>(engine::Screen::height()) / static_cast<float>(width) : 0.f;
    const int chosen = ChooseSprite(_loadingSpriteDatas, ratio);
    // Points into _loadingSpriteDatas, so that list must not be resized between here and
    // ProcessRoutine.
    _loadingSprite = chosen >= 0 ? &_loadingSpriteDatas[static_cast<std::size_t>(chosen)] : nullptr;
    if (_loadingSprite && !_loadingSprite->SpriteAsset.IsEmpty())
        if (auto w = _loadingSprite->SpriteAsset.LoadAsyncRoutine()) _loadingWaiters->push_back(w);
}

CommonLoadingStepImpl::StepWait LoadScreenLoadingStep::ProcessStep() {
    LoadingGameEntryPoint* entry = EntryPoint();
    if (!entry) return {};
    return entry->StartRoutine(ProcessRoutine());
}

engine::Routine LoadScreenLoadingStep::ProcessRoutine() {
    auto waitAll = std::make_shared<WaitAll>(_loadingWaiters);
    // Both the screen and its picture must have finished loading, because the picture is handed
    // over in the show record when the screen is created.
    if (waitAll->KeepWaiting()) co_yield std::shared_ptr<engine::CustomYieldInstruction>(waitAll);
    auto info = std::make_shared<CommonGameLoadingScreenShowInfo>();
    LoadingGameEntryPoint* entry = EntryPoint();
    info->LoadingGameController = entry;
    if (_loadingSprite && !_loadingSprite->SpriteAsset.IsEmpty())
        info->LoadingSprite = std::dynamic_pointer_cast<engine::Sprite>(_loadingSprite->SpriteAsset.LoadedAsset());
    // Stays null without an entry point, which HideScreen allows for.
    _loadingScreen = entry ? entry->CreateScreen(_loadingScreenAsset, info) : nullptr;
}

void LoadScreenLoadingStep::HideScreen() {
    if (_loadingScreen) _loadingScreen->HideScreen(nullptr);
}

void LoadScreenLoadingStep::Refresh() {
    // Records the asset each entry points to now, so a later change of AssetGuid can be told from
    // _lastGuid.
    for (auto& entry : _loadingSpriteDatas) entry._lastGuid = entry.SpriteAsset.AssetGuid;
}

} // namespace qv::GameLoading
