/*
 * Gives the shared gameplay types their text form and their reflection data. A checkpoint record
 * is written as one line through small formatters that keep every number at two decimals. The
 * registrations below bind each field or enumerator to a name, so additions to those types must be
 * entered here as well to be known by reflection.
 */
#include "gameplay/common/LevelSharedTypes.h"

#include <cstdio>

#include "audio/AudioSystemUnit.h"
#include "gameplay/effects/EffectSpawner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/engine/objects/Transform.h"
#include "platform/reflect/TypeBuilder.h"

namespace qv {

namespace {

// Rounds to two decimals: 1.5 gives "1.50" and 0.126 gives "0.13".
std::string FloatText(float value) {
    char buffer[32];
    // The size bound cuts longer text to 31 characters plus the terminator, so a huge value loses
    // its tail instead of running past the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

std::string VectorText(const engine::Vector3& v) {
    return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ", " + FloatText(v.z) + ")";
}

// The scalar part w comes last, so an identity rotation reads "(0.00, 0.00, 0.00, 1.00)".
std::string QuaternionText(const engine::Quaternion& q) {
    return "(" + FloatText(q.x) + ", " + FloatText(q.y) + ", " + FloatText(q.z) + ", " + FloatText(q.w) + ")";
}

} // namespace

// With no parent and the other values at their defaults, the text after the rotation is "null
// False 0.00 0.00 0.00". Vectors contain spaces of their own, so splitting the line at spaces does
// not yield one piece per field. StartDamageInfo is left out.
std::string CheckpointData::ToString() const {
    engine::Transform* parent = Parent.Get();
    // An empty reference is written as "null", just like a parent object of that name.
    const std::string parentText = parent ? parent->gameObject()->GetName() : "null";
    return VectorText(Position) + " " + QuaternionText(Rotation) + " " + parentText + " " +
           (IsBigCharacter ? "True" : "False") + " " + FloatText(StartHealth) + " " + FloatText(DistanceToAttack) +
           " " + FloatText(FovAngle);
}

QV_REFLECT_ENUM(KeyCardType)
    .Value("None", KeyCardType::None)
    .Value("Red", KeyCardType::Red)
    .Value("Green", KeyCardType::Green)
    .Value("Blue", KeyCardType::Blue);
QV_REFLECT_ENUM(GameInfoType).Value("None", GameInfoType::None).Value("FailureOpenCardDoor", GameInfoType::FailureOpenCardDoor);

// Registered here because the struct has only a header.
QV_REFLECT_RECORD(DamageInfo)
    .Field("Damage", &DamageInfo::Damage)
    .Field("ForceMultiplier", &DamageInfo::ForceMultiplier)
    .Field("ForceDirection", &DamageInfo::ForceDirection)
    .Field("DamagedRigidbody", &DamageInfo::DamagedRigidbody)
    .Field("DamagePoint", &DamageInfo::DamagePoint)
    .Field("DamageEffect", &DamageInfo::DamageEffect);

// A sound left unset stays a null pointer, and its getter passes that null on to the caller.
const engine::TypeRegistration SoundSettings::reflection =
    engine::TypeBuilder<SoundSettings, engine::ScriptableObject>()
        .Field("_pickUpCharacterSounds", &SoundSettings::_pickUpCharacterSounds)
        .Field("_playerPickUpWeaponSound", &SoundSettings::_playerPickUpWeaponSound)
        .Field("_attackSounds", &SoundSettings::_attackSounds)
        .Field("_reviveTimerChangeValueSound", &SoundSettings::_reviveTimerChangeValueSound)
        .Field("_fillingSound", &SoundSettings::_fillingSound)
        .Field("_openedPinSound", &SoundSettings::_openedPinSound)
        .Field("_openedLockSound", &SoundSettings::_openedLockSound);

// An entry left unset keeps the default ImpactFeedback::None.
const engine::TypeRegistration TapticSettings::reflection =
    engine::TypeBuilder<TapticSettings, engine::ScriptableObject>()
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
