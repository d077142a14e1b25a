/*
 * Maps gameplay and button events to haptic impacts, each stored as a value and read through a
 * getter of its own. The class plays nothing itself: a caller takes the value and passes it on.
 */
#pragma once
// The game's haptic impacts that gameplay parts play, one configuration asset.

#include "platform/assets/Asset.h"
#include "services/ImpactFeedback.h"

namespace qv {

class TapticSettings : public engine::ScriptableObject {
public:
    // Returned by value, so a caller keeps the impact it read even if the field is changed later.
    ImpactFeedback MainCurrencyFeedBack() const { return _mainCurrencyFeedBack; }
    ImpactFeedback WeaponFeedBack() const { return _weaponFeedBack; }
    ImpactFeedback KeyCardFeedBack() const { return _keyCardFeedBack; }
    ImpactFeedback X5ButtonFeedBack() const { return _x5ButtonFeedBack; }
    ImpactFeedback NoThanksButtonFeedBack() const { return _noThanksButtonFeedBack; }
    ImpactFeedback ReviveButtonFeedBack() const { return _reviveButtonFeedBack; }
    ImpactFeedback RestartButtonFeedBack() const { return _restartButtonFeedBack; }
    // Despite the verb in its name, this is a plain getter, as are AddCharacter and
    // FinishCharacter below: they return the configured impact and act on no character.
    ImpactFeedback KillCharacter() const { return _killCharacter; }
    ImpactFeedback AddCharacter() const { return _addCharacter; }
    ImpactFeedback SimpleLockProgress() const { return _simpleLockProgress; }
    ImpactFeedback SimpleLockProgressComplete() const { return _simpleLockProgressComplete; }
    ImpactFeedback FingerprintLockOpenNumber() const { return _fingerprintLockOpenNumber; }
    ImpactFeedback FingerprintLockScan() const { return _fingerprintLockScan; }
    ImpactFeedback FinishCharacter() const { return _finishCharacter; }

    // Editor data.
    ImpactFeedback _mainCurrencyFeedBack = ImpactFeedback::None;
    // Each field starts as None, so an impact that was not configured reads as a defined value
    // instead of an uninitialised one. A newly added field needs the same initialiser.
    ImpactFeedback _weaponFeedBack = ImpactFeedback::None;
    ImpactFeedback _keyCardFeedBack = ImpactFeedback::None;
    ImpactFeedback _x5ButtonFeedBack = ImpactFeedback::None;
    ImpactFeedback _noThanksButtonFeedBack = ImpactFeedback::None;
    ImpactFeedback _reviveButtonFeedBack = ImpactFeedback::None;
    ImpactFeedback _restartButtonFeedBack = ImpactFeedback::None;
    ImpactFeedback _killCharacter = ImpactFeedback::None;
    ImpactFeedback _addCharacter = ImpactFeedback::None;
    ImpactFeedback _simpleLockProgress = ImpactFeedback::None;
    ImpactFeedback _simpleLockProgressComplete = ImpactFeedback::None;
    ImpactFeedback _fingerprintLockOpenNumber = ImpactFeedback::None;
    ImpactFeedback _fingerprintLockScan = ImpactFeedback::None;
    ImpactFeedback _finishCharacter = ImpactFeedback::None;
};

} // namespace qv
