#pragma once
// Runs the lock attempts of a level, one at a time: makes the lock object far above the level,
// covers the screen with the transition, hands the camera and the input to the lock, and once
// the lock has ended shows the result, returns to play and reports to the door that started it.
// A lost lock finishes the level as lost with the lock's lose kind.

#include <functional>
#include <memory>

#include "gameplay/locks/LockSettings.h"
#include "levels/CommonLevelState.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "platform/engine/objects/Object.h"
#include "platform/tasks/Routine.h"

namespace engine {
struct TypeRegistration;
}

namespace qv {

class BaseLockController;
class CrowdController;
class LevelBase;

class LockController : public engine::Behaviour {
public:
    // Starts an attempt with a copy of the template. Refused (logged, false) while another
    // attempt runs or without a template; the callback then never runs.
    // abandonCallback runs instead of openCallback when the attempt is abandoned.
    bool SetupLock(const BaseLockController* lockTemplate, std::function<void(bool)> openCallback,
                   std::shared_ptr<BaseLockSettings> settings, std::function<void()> abandonCallback = nullptr);
    void OpeningSimpleLock(std::function<void(bool)> openCallback, std::shared_ptr<BaseLockSettings> settings);
    void OpeningElectroLock(std::function<void(bool)> openCallback, std::shared_ptr<BaseLockSettings> settings);
    void OpeningFingerPrintLock(std::function<void(bool)> openCallback, std::shared_ptr<BaseLockSettings> settings);
    // Ends the current lock as opened and skipped.
    void SkipCurrentLock();
    // The level stopped being played (its crowd is gone or it finished): the attempt ends where
    // it stands, the lock goes, and nothing of it touches screens, camera, steering or the
    // level's finish any more. Runs on its own when the crowd empties or the level finishes.
    void AbandonAttempt();
    // After a revive: true once if an abandoned attempt had taken the camera and steering,
    // which the level then gives back to the crowd.
    bool TakeAbandonedControl();

    // The current level's lock controller, or none.
    static LockController* OfCurrentLevel();
    // The lock of the current level's controller, or none.
    static BaseLockController* CurrentLockOfLevel();

    // The lock of the running (or last) attempt; empty once destroyed.
    BaseLockController* CurrentLockController() const;
    // From the lock's creation until the return to play.
    bool IsAttemptRunning() const { return _isAttemptRunning; }

    const BaseLockController* TemplateSimpleLock() const { return _templateSimpleLock.get(); }
    const BaseLockController* TemplateElectroLock() const { return _templateElectroLock.get(); }
    const BaseLockController* TemplateFingerPrintLock() const { return _templateFingerPrintLock.get(); }

    // Editor data.
    float _lockOpeningDelay = 1;
    std::shared_ptr<BaseLockController> _templateSimpleLock;
    std::shared_ptr<BaseLockController> _templateElectroLock;
    std::shared_ptr<BaseLockController> _templateFingerPrintLock;

    void OnDisable() override;
    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void OpeningLock(int attempt);
    void OpenLock(bool isWin, bool isSkipped);
    void CloseLock(int attempt, bool isWin);
    void ReturnToGame(int attempt, bool isWin);
    LevelBase* CurrentLevel() const;
    void StopAttempt();
    void ListenToLevel(LevelBase* level);
    void StopListeningToLevel();
    void OnLevelStateChanged(CommonLevelState state);

    engine::Ref<BaseLockController> _currentLock;
    std::function<void(bool)> _openCallback;
    engine::SubscriptionToken _openLockToken = 0;
    engine::RoutineHandle _closeRoutine;
    std::function<void()> _abandonCallback;
    engine::Ref<LevelBase> _listenedLevel;
    engine::Ref<CrowdController> _listenedCrowd;
    engine::SubscriptionToken _levelStateToken = 0;
    engine::SubscriptionToken _crowdEmptyToken = 0;
    int _attempt = 0;
    bool _isAttemptRunning = false;
    bool _hasTakenControl = false;      // the running attempt holds the camera and steering
    bool _hasAbandonedControl = false;  // an abandoned attempt held them
};

} // namespace qv
