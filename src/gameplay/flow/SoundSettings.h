/*
 * Holds shared sound units and hands them out through getters that return a const reference to the
 * stored pointer, so a call by itself takes no ownership. A sound that was not assigned comes back
 * as null.
 */
#pragma once
// The game's sounds that gameplay parts play, one configuration asset.

#include <memory>

#include "audio/AudioSystemUnit.h"
#include "platform/assets/Asset.h"

namespace qv {

class SoundSettings : public engine::ScriptableObject {
public:
    // The reference is valid only as long as this asset lives. A caller that needs the sound for
    // longer must copy the shared_ptr, which then keeps the unit alive by itself.
    const std::shared_ptr<AudioSystemUnit>& PickUpCharacterSounds() const { return _pickUpCharacterSounds; }
    const std::shared_ptr<AudioSystemUnit>& PlayerPickUpWeaponSound() const { return _playerPickUpWeaponSound; }
    const std::shared_ptr<AudioSystemUnit>& AttackSounds() const { return _attackSounds; }
    const std::shared_ptr<AudioSystemUnit>& ReviveTimerChangeValueSound() const { return _reviveTimerChangeValueSound; }
    const std::shared_ptr<AudioSystemUnit>& FillingSound() const { return _fillingSound; }
    const std::shared_ptr<AudioSystemUnit>& OpenedPinSound() const { return _openedPinSound; }
    const std::shared_ptr<AudioSystemUnit>& OpenedLockSound() const { return _openedLockSound; }

    // Editor data.
    std::shared_ptr<AudioSystemUnit> _pickUpCharacterSounds;
    std::shared_ptr<AudioSystemUnit> _playerPickUpWeaponSound;
    std::shared_ptr<AudioSystemUnit> _attackSounds;
    std::shared_ptr<AudioSystemUnit> _reviveTimerChangeValueSound;
    std::shared_ptr<AudioSystemUnit> _fillingSound;
    std::shared_ptr<AudioSystemUnit> _openedPinSound;
    std::shared_ptr<AudioSystemUnit> _openedLockSound;
};

} // namespace qv
