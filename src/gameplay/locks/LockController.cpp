/*
 * Carries a lock attempt from the level into the lock and back, hiding each change behind the
 * transition popup. SetupLock creates the lock, OpeningLock hands it camera and screen, and its
 * end passes through OpenLock, a delay and CloseLock to ReturnToGame. These steps run from delayed
 * callbacks, so each carries its attempt number and gives up if _attempt has moved on. If the
 * level finishes or the crowd empties meanwhile, AbandonAttempt ends it without a result.
 */
#include "gameplay/locks/LockController.h"

#include "core/singletons/DelayManager.h"
#include "gameplay/crowd/CrowdController.h"
#include "gameplay/flow/LevelBase.h"
#include "gameplay/locks/BaseLockController.h"
#include "gameplay/locks/screens/FinishLockScreen.h"
#include "gameplay/locks/screens/TransitionPopup.h"
#include "gameplay/screens/GameScreen.h"
#include "levels/CameraController.h"
#include "levels/CommonLevelsManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/transitions/CommonTransitionPopupBase.h"
#include "ui/screens/ScreensManager.h"

namespace qv {

namespace {

// Covers the screen with the transition popup and runs the callback once it is covered; with
// no transition popup to show, runs it at once so the attempt never stalls.
void ShowTransition(std::function<void()> callback) {
    auto info = std::make_shared<CommonTransitionPopupShowInfo>();
    info->ShowCallback = callback;
    // The callback can therefore run before this function returns, so callers finish setting their
    // state first.
    if (!ScreensManager::Instance()->ShowPopup<TransitionPopup>(info)) callback();
}

void HideTransition() {
    // A late callback may arrive when the screens manager no longer exists, hence the check.
    if (auto* service = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr) service->HidePopup<TransitionPopup>();
}

} // namespace

BaseLockController* LockController::CurrentLockController() const { return _currentLock.Get(); }

LockController* LockController::OfCurrentLevel() {
    LevelBase* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->GetCurrentLevel<LevelBase>() : nullptr;
    return level ? level->GetLockController() : nullptr;
}

BaseLockController* LockController::CurrentLockOfLevel() {
    LockController* controller = OfCurrentLevel();
    return controller ? controller->CurrentLockController() : nullptr;
}

LevelBase* LockController::CurrentLevel() const {
    if (CommonLevelsManager::HasInstance())
        if (auto* level = CommonLevelsManager::Instance()->GetCurrentLevel<LevelBase>()) return level;
    // With no current level set, the level this controller sits under is used.
    return GetComponentInParent<LevelBase>();
}

bool LockController::SetupLock(const BaseLockController* lockTemplate, std::function<void(bool)> openCallback,
                               std::shared_ptr<BaseLockSettings> settings, std::function<void()> abandonCallback) {
    // One attempt at a time: a refused call returns false, leaves the running lock alone and calls
    // neither callback.
    if (_isAttemptRunning) {
        engine::Log::Error("LockController: a lock is already being played on '" + gameObject()->GetName() + "'");
        return false;
    }
    if (!lockTemplate) {
        engine::Log::Error("LockController: no lock template on '" + gameObject()->GetName() + "'");
        return false;
    }
    BaseLockController* lock = engine::Instantiate(lockTemplate, engine::Vector3(0, 1000, 0),
                                                   engine::Quaternion(1, 0, 0, 0), transform());
    if (!lock) {
        engine::Log::Error("LockController: the lock template of '" + gameObject()->GetName() + "' made no lock");
        return false;
    }
    // Activated explicitly, so the template itself may be kept inactive.
    lock->gameObject()->SetActive(true);
    _currentLock = lock;
    _openCallback = std::move(openCallback);
    _abandonCallback = std::move(abandonCallback);
    // Settings go in before the screen is shown, because ShowLockScreen reads them to choose
    // between tutorial and lock.
    lock->SetSettings(std::move(settings));
    _isAttemptRunning = true;
    _hasTakenControl = false;
    ListenToLevel(CurrentLevel());
    // The number is copied into the callback. If attempt 3 is abandoned, _attempt becomes 4, and
    // the late callback with 3 finds a mismatch and merely hides the transition.
    const int attempt = ++_attempt;
    engine::Ref<LockController> self(this);
    ShowTransition([self, attempt] {
        if (self) self->OpeningLock(attempt);
        else HideTransition();
    });
    return true;
}

void LockController::OpeningSimpleLock(std::function<void(bool)> openCallback, std::shared_ptr<BaseLockSettings> settings) {
    // The result is not passed on; if the lock is refused, openCallback is never called.
    SetupLock(_templateSimpleLock.get(), std::move(openCallback), std::move(settings));
}

void LockController::OpeningElectroLock(std::function<void(bool)> openCallback, std::shared_ptr<BaseLockSettings> settings) {
    SetupLock(_templateElectroLock.get(), std::move(openCallback), std::move(settings));
}

void LockController::OpeningFingerPrintLock(std::function<void(bool)> openCallback,
                                            std::shared_ptr<BaseLockSettings> settings) {
    SetupLock(_templateFingerPrintLock.get(), std::move(openCallback), std::move(settings));
}

void LockController::SkipCurrentLock() {
    // Counts as a win, but OpenLock then shows no finish screen and uses no delay.
    if (BaseLockController* lock = _currentLock.Get()) lock->EndGame(true, true);
}

void LockController::OpeningLock(int attempt) {
    BaseLockController* lock = _currentLock.Get();
    if (attempt != _attempt || !lock) {
        HideTransition();
        return;
    }
    if (LevelBase* level = CurrentLevel()) {
        if (CameraController* camera = level->GetCameraController()) {
            camera->SetNewCameraInfo(lock->CameraType());
            camera->SetCurrentTarget(lock->transform());
        }
        level->SetActiveCrowd(false);
        // Records that camera and crowd now belong to the lock. ReturnToGame gives them back; an
        // abandoned attempt passes the fact on through TakeAbandonedControl.
        _hasTakenControl = true;
    }
    // Subscribed before the screen is shown, since the debug switch can end the lock within
    // PrepareLock and that result would be lost.
    _openLockToken = lock->OpenLockEvent.Subscribe(engine::Action<bool, bool>(this, &LockController::OpenLock));
    engine::Ref<BaseLockController> lockRef(lock);
    lock->ShowLockScreen([lockRef] {
        if (lockRef) lockRef->PrepareLock();
    });
    HideTransition();
}

void LockController::OpenLock(bool isWin, bool isSkipped) {
    if (BaseLockController* lock = _currentLock.Get()) lock->OpenLockEvent.Unsubscribe(_openLockToken);
    // Zero means no subscription, so StopAttempt will not unsubscribe a second time.
    _openLockToken = 0;
    if (!isSkipped) {
        if (auto* screen = ScreensManager::Instance()->ShowScreen<FinishLockScreen>()) screen->GameOver(isWin);
    }
    const int attempt = _attempt;
    engine::Ref<LockController> self(this);
    // The handle is kept so that StopAttempt can cancel the wait. A skipped lock has nothing to
    // show and waits 0 seconds.
    _closeRoutine = DelayManager::Instance()->ExecuteInTime(isSkipped ? 0.0f : _lockOpeningDelay, [self, attempt, isWin] {
        if (self) self->CloseLock(attempt, isWin);
    });
}

void LockController::CloseLock(int attempt, bool isWin) {
    _closeRoutine = {};
    if (attempt != _attempt) return;
    ScreensManager::Instance()->HideScreen<FinishLockScreen>();
    engine::Ref<LockController> self(this);
    ShowTransition([self, attempt, isWin] {
        if (self) self->ReturnToGame(attempt, isWin);
        else HideTransition();
    });
}

void LockController::ReturnToGame(int attempt, bool isWin) {
    if (attempt != _attempt || !_isAttemptRunning) {
        HideTransition();
        return;
    }
    // The attempt is closed before the callback and FinishLevel run. Otherwise the level's change
    // to a finished state would come back through the listener and abandon an attempt that already
    // has its result.
    _isAttemptRunning = false;
    _hasTakenControl = false;
    _abandonCallback = nullptr;
    StopListeningToLevel();
    BaseLockController* lock = _currentLock.Get();
    // The lock's lose kind is read before the lock goes.
    const std::string loseType = lock ? lock->LoseType() : std::string();
    // Moved into a local first, so the result is delivered once and the member is empty while the
    // callback runs.
    if (auto callback = std::move(_openCallback)) {
        _openCallback = nullptr;
        callback(isWin);
    }
    LevelBase* level = CurrentLevel();
    if (level) {
        level->SetCameraFollowCrowd("FollowCrowdCamera");
        level->SetActiveCrowd(true);
    }
    // Read again because the callback may have destroyed the lock in the meantime.
    if ((lock = _currentLock.Get())) engine::Destroy(lock->gameObject());
    if (isWin) {
        ScreensManager::Instance()->ShowScreen<GameScreen>();
    } else if (level) {
        // Set before FinishLevel, so the reason for losing is in place when the level ends.
        level->FinishType = loseType;
        level->FinishLevel(false);
    }
    HideTransition();
}

// Clears the attempt silently: no callback is called and the lock object is left to the caller. It
// can also run when no attempt is active.
void LockController::StopAttempt() {
    _closeRoutine.Stop();
    _closeRoutine = {};
    if (BaseLockController* lock = _currentLock.Get()) {
        if (_openLockToken) lock->OpenLockEvent.Unsubscribe(_openLockToken);
    }
    _openLockToken = 0;
    _openCallback = nullptr;
    _abandonCallback = nullptr;
    ++_attempt; // callbacks of the stopped attempt find it gone
    _isAttemptRunning = false;
    _hasTakenControl = false;
    StopListeningToLevel();
}

void LockController::AbandonAttempt() {
    if (!_isAttemptRunning) return;
    // Both values are taken now because StopAttempt clears them.
    const bool heldControl = _hasTakenControl;
    std::function<void()> abandoned = std::move(_abandonCallback);
    StopAttempt();
    // Kept set across attempts until it is taken. If one attempt is abandoned while holding the
    // camera and the next before it opens, the level still learns that control has to be restored.
    _hasAbandonedControl = _hasAbandonedControl || heldControl;
    // The lock's countdown and input go with it; its screen is left to whatever the level
    // shows next.
    if (BaseLockController* lock = _currentLock.Get()) engine::Destroy(lock->gameObject());
    // Called last, when the state is already cleared, so the callback may set up a new lock.
    if (abandoned) abandoned();
}

bool LockController::TakeAbandonedControl() {
    // Reading also clears the flag, so only one caller gets to restore the camera and crowd.
    const bool held = _hasAbandonedControl;
    _hasAbandonedControl = false;
    return held;
}

void LockController::ListenToLevel(LevelBase* level) {
    // Earlier subscriptions go first; their tokens would be overwritten below and could not be
    // removed afterwards.
    StopListeningToLevel();
    if (!level) return;
    _listenedLevel = level;
    _levelStateToken = level->OnLevelStateChanged.Subscribe(this, &LockController::OnLevelStateChanged);
    if (CrowdController* crowd = level->GetCrowdController()) {
        _listenedCrowd = crowd;
        engine::Ref<LockController> self(this);
        _crowdEmptyToken = crowd->OnCrowdEmpty.Subscribe(engine::Action<>([self] {
            if (self) self->AbandonAttempt();
        }));
    }
}

void LockController::StopListeningToLevel() {
    if (LevelBase* level = _listenedLevel.Get()) level->OnLevelStateChanged.Unsubscribe(_levelStateToken);
    if (CrowdController* crowd = _listenedCrowd.Get()) crowd->OnCrowdEmpty.Unsubscribe(_crowdEmptyToken);
    // References and tokens are emptied together, so a repeated call finds nothing to unsubscribe.
    _listenedLevel.Reset();
    _listenedCrowd.Reset();
    _levelStateToken = 0;
    _crowdEmptyToken = 0;
}

void LockController::OnLevelStateChanged(CommonLevelState state) {
    // Relies on the order of the enum: Finished and the states after it all end the attempt.
    if (state >= CommonLevelState::Finished) AbandonAttempt();
}

// Disabling the controller leaves a running attempt as it is.
void LockController::OnDisable() {}

// Unlike AbandonAttempt, this does not call the abandon callback.
void LockController::OnDestroy() { StopAttempt(); }

const engine::TypeRegistration LockController::reflection =
    engine::TypeBuilder<LockController, engine::Behaviour>()
        .Field("_lockOpeningDelay", &LockController::_lockOpeningDelay)
        .Field("_templateSimpleLock", &LockController::_templateSimpleLock)
        .Field("_templateElectroLock", &LockController::_templateElectroLock)
        .Field("_templateFingerPrintLock", &LockController::_templateFingerPrintLock);

} // namespace qv
