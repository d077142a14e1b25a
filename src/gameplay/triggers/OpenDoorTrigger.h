#pragma once
// A door in a level: a player-team contact tries to open it while it is closed. Opening sets
// the "Open" trigger on its animators, switches its open objects on, disables the colliders
// that block the way and plays the opening sound; a refusal plays the not-opening sound.
// Each kind of door says whether it can open now.

#include <memory>
#include <vector>

#include "gameplay/triggers/TriggerBase.h"
#include "ui/SceneObjectsSwitcher.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace qv {

class OpenDoorTrigger : public TriggerBase {
public:
    static int OpenTriggerName();

    void PlayerTeamTrigger(CharacterBase* character) override;
    virtual bool CanOpen() const = 0;
    virtual void TryOpen(bool isSuccess);

    bool IsOpening() const { return _isOpening; }
    bool IsOpened() const { return _isOpened; }

    // Editor data.
    std::vector<engine::Ref<engine::Animator>> _doorAnimations;
    SceneObjectsSwitcher _openObjectsSwitcher;
    std::vector<engine::Ref<engine::Collider>> _collidersForDisableInSuccess;
    std::shared_ptr<AudioSystemUnit> _openingDoorSound;
    std::shared_ptr<AudioSystemUnit> _notOpeningDoorSound;

protected:
    // Set by doors that start something on their first contact (the lock doors).
    bool _isOpening = false;
    bool _isOpened = false;

private:
    static const engine::TypeRegistration reflection;
};

} // namespace qv
