// Content registrations of the game's sound and haptic settings assets.
#include "gameplay/flow/SoundSettings.h"
#include "gameplay/flow/TapticSettings.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

// Registers the sound fields by name. The strings are not checked against the members by the
// compiler, so renaming a member means deciding about its string as well. A member added to
// SoundSettings stays unknown to this registration until it gets a Field entry of its own.
QV_REFLECT_TYPE(SoundSettings, engine::ScriptableObject)
    .Field("_pickUpCharacterSounds", &SoundSettings::_pickUpCharacterSounds)
    .Field("_playerPickUpWeaponSound", &SoundSettings::_playerPickUpWeaponSound)
    .Field("_attackSounds", &SoundSettings::_attackSounds)
    .Field("_reviveTimerChangeValueSound", &SoundSettings::_reviveTimerChangeValueSound)
    .Field("_fillingSound", &SoundSettings::_fillingSound)
    .Field("_openedPinSound", &SoundSettings::_openedPinSound)
    .Field("_openedLockSound", &SoundSettings::_openedLockSound);

// Registers the haptic fields in the same way, each string matching its member's exact spelling,
// including the capital B in "FeedBack". The whole chain is one statement, so a new Field entry
// goes before the closing semicolon.
QV_REFLECT_TYPE(TapticSettings, engine::ScriptableObject)
    .Field("_mainCurrencyFeedBack", &TapticSettings::_mainCurrencyFeedBack)
    .Field("_weaponFeedBack", &TapticSettings::_weaponFeedBack)
    .Field("_keyCardFeedBack", &TapticSettings::_keyCardFeedBack)
    .Field("_x5ButtonFeedBack", &TapticSettings::_x5ButtonFeedBack)
    .Field("_noThanksButtonFeedBack", &TapticSettings::_noThanksButtonFeedBack)
    .Field("_reviveButtonFeedBack", &TapticSettings::_reviveButtonFeedBack)
    .Field("_restartButtonFeedBack", &TapticSettings::_restartButtonFeedBack)
    .Field("_killCharacter", &TapticSettings::_killCharacter)
    .Field("_addCharacter", &TapticSettings::_addCharacter)
    .Field("_simpleLockProgress", &TapticSettings::_simpleLockProgress)
    .Field("_simpleLockProgressComplete", &TapticSettings::_simpleLockProgressComplete)
    .Field("_fingerprintLockOpenNumber", &TapticSettings::_fingerprintLockOpenNumber)
    .Field("_fingerprintLockScan", &TapticSettings::_fingerprintLockScan)
    .Field("_finishCharacter", &TapticSettings::_finishCharacter);

} // namespace qv
