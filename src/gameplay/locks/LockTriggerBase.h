#pragma once
// A door closed by a lock minigame. The first player-team contact starts the lock through the
// level's lock controller; later contacts start nothing. When the attempt is over the door
// opens if the lock ended open, and plays its not-opening sound otherwise.

#include <memory>

#include "gameplay/locks/LockSettings.h"
#include "gameplay/triggers/OpenDoorTrigger.h"

namespace qv {

class LockController;

class LockTriggerBase : public OpenDoorTrigger {
public:
    void PlayerTeamTrigger(CharacterBase* character) override;
    bool CanOpen() const override;
    void TryOpen(bool isSuccess) override { OpenDoorTrigger::TryOpen(isSuccess); }
    virtual void RunLockOpening() = 0;
    void OpenLock(bool isWin);

protected:
    // The current level's lock controller, or none (logged).
    static LockController* CurrentLockController();
    // SetupLock with this door's result handler, tied to this door's lifetime.
    void StartLock(const class BaseLockController* lockTemplate, std::shared_ptr<BaseLockSettings> settings);

private:
    static const engine::TypeRegistration reflection;
};

class OpenElectroLockTrigger : public LockTriggerBase {
public:
    void RunLockOpening() override;
    std::shared_ptr<ElectroLockSettings> _electroLockSettings = std::make_shared<ElectroLockSettings>();

private:
    static const engine::TypeRegistration reflection;
};

class OpenFingerPrintLockTrigger : public LockTriggerBase {
public:
    void RunLockOpening() override;
    std::shared_ptr<FingerPrintLockSettings> _lockSettings = std::make_shared<FingerPrintLockSettings>();

private:
    static const engine::TypeRegistration reflection;
};

class OpenSimpleLockTrigger : public LockTriggerBase {
public:
    void RunLockOpening() override;
    std::shared_ptr<SimpleLockSettings> _simpleLockSettings = std::make_shared<SimpleLockSettings>();

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
