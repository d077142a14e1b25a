/*
 * Turns the first player-team contact with a locked door into a lock attempt, and the end of that
 * attempt into an open or closed door. Contact runs the door kind's RunLockOpening, which picks a
 * template and settings for StartLock; the result comes back later through a callback into
 * OpenLock. The _isOpening flag spans these steps: it is set before the start and cleared when the
 * start fails or the attempt is abandoned.
 */
#include "gameplay/locks/LockTriggerBase.h"

#include "gameplay/flow/LevelBase.h"
#include "gameplay/locks/BaseLockController.h"
#include "gameplay/locks/LockController.h"
#include "levels/CommonLevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

LockController* LockTriggerBase::CurrentLockController() {
    LockController* controller = LockController::OfCurrentLevel();
    if (!controller) engine::Log::Error("LockTriggerBase: the current level has no lock controller");
    return controller;
}

void LockTriggerBase::PlayerTeamTrigger(CharacterBase*) {
    if (_isOpening) return;
    // Set before the start because StartLock clears it on failure; set afterwards, it would stay
    // on after a failed start and turn later contacts away.
    _isOpening = true;
    RunLockOpening();
}

void LockTriggerBase::StartLock(const BaseLockController* lockTemplate, std::shared_ptr<BaseLockSettings> settings) {
    LockController* controller = CurrentLockController();
    // The callbacks can run after this door is destroyed, so they hold a Ref and test it instead
    // of capturing this.
    engine::Ref<LockTriggerBase> self(this);
    // An abandoned attempt (the crowd died at the door) leaves the door closed for the next try.
    const bool started = controller && controller->SetupLock(
        lockTemplate, [self](bool isWin) { if (self) self->OpenLock(isWin); }, std::move(settings),
        [self] { if (self) self->_isOpening = false; });
    // A lock that could not start leaves the door as it was, so a later contact tries again.
    if (!started) _isOpening = false;
}

// The passed result is ignored; CanOpen reads the state of the lock itself.
void LockTriggerBase::OpenLock(bool) { TryOpen(CanOpen()); }

// False without a level controller or once the lock object is destroyed, so the ended lock must
// still exist when this is asked.
bool LockTriggerBase::CanOpen() const {
    LockController* controller = LockController::OfCurrentLevel();
    BaseLockController* lock = controller ? controller->CurrentLockController() : nullptr;
    return lock && lock->IsOpen();
}

// Without a controller the template is null, and StartLock then frees the door for another
// contact.
void OpenElectroLockTrigger::RunLockOpening() {
    LockController* controller = CurrentLockController();
    StartLock(controller ? controller->TemplateElectroLock() : nullptr, _electroLockSettings);
}

void OpenFingerPrintLockTrigger::RunLockOpening() {
    LockController* controller = CurrentLockController();
    StartLock(controller ? controller->TemplateFingerPrintLock() : nullptr, _lockSettings);
}

void OpenSimpleLockTrigger::RunLockOpening() {
    LockController* controller = CurrentLockController();
    StartLock(controller ? controller->TemplateSimpleLock() : nullptr, _simpleLockSettings);
}

const engine::TypeRegistration LockTriggerBase::reflection = engine::TypeBuilder<LockTriggerBase, OpenDoorTrigger>();
const engine::TypeRegistration OpenElectroLockTrigger::reflection =
    engine::TypeBuilder<OpenElectroLockTrigger, LockTriggerBase>().Field("_electroLockSettings",
                                                                        &OpenElectroLockTrigger::_electroLockSettings);
const engine::TypeRegistration OpenFingerPrintLockTrigger::reflection =
    engine::TypeBuilder<OpenFingerPrintLockTrigger, LockTriggerBase>().Field("_lockSettings",
                                                                            &OpenFingerPrintLockTrigger::_lockSettings);
const engine::TypeRegistration OpenSimpleLockTrigger::reflection =
    engine::TypeBuilder<OpenSimpleLockTrigger, LockTriggerBase>().Field("_simpleLockSettings",
                                                                       &OpenSimpleLockTrigger::_simpleLockSettings);

} // namespace qv
